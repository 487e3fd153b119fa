/*
 * Polls a stored count on each physics step, maps it to a slot and runs that slot's action at most
 * once, guarded by a bit mask. Actions change entities directly, except that minions wake through
 * a delayed coroutine taking a range of them.
 */
#include "bosses/BossWaves.h"

#include <array>

#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

namespace {

constexpr int32_t kLastWaveCount = 5;  // past this count the fight's work is done
constexpr int32_t kScore = 15;

}  // namespace

void bosscontrollevel4::reflect(rs::Reflect& r) {
    RS_FIELDS(r, f1, f2, f3, f4, f5, f6, z2, z3, z4, z5, z6, t1, t2, t3, myobject, mycounter);
}

void bosscontrollevel4::onStart() {
    for (rs::Ref<rs::Entity>* e : {&z2, &z3, &z4, &z5, &z6, &t2, &t3})
        if (*e) (*e)->setActive(false);
    store().set(keys::mylagcounter, 0);
}

void bosscontrollevel4::onPhysicsStep() {
    mycounter = store().get(keys::mylagcounter);
    if (mycounter < 1) return;
    // Counts past 5 share one slot: 6 and 9 both give slot 6, bit 64. The cap also keeps the shift
    // below inside the 32 bits of the mask, however high the count climbs.
    const int32_t slot = mycounter > kLastWaveCount ? kLastWaveCount + 1 : mycounter;
    if (done_ & (1u << slot)) return;
    done_ |= 1u << slot;
    act(slot);
}

// Counts 1 to 5, and 6 for any count past 5.
void bosscontrollevel4::act(int32_t count) {
    switch (count) {
        case 1:
            destroyEntity(f6.get());
            // Wakes z2 and z3 three seconds later. Nothing here cancels the delay if the count
            // rises meanwhile.
            run(DelaySomething1(3.0, 2, 3));
            break;
        case 2: destroyEntity(f5.get()); break;
        case 3:
            destroyEntity(f4.get());
            run(DelaySomething1(3.0, 4, 5));
            break;
        case 4: destroyEntity(f3.get()); break;
        case 5:
            destroyEntity(f2.get());
            if (t1) t1->setActive(false);
            if (t2) t2->setActive(true);
            if (t3) t3->setActive(true);
            run(DelaySomething1(5.0, 6, 6));
            break;
        default:
            store().set(keys::level48score, kScore);
            destroyEntity(f1.get());
            destroyEntity(myobject.get());
            break;
    }
}

rs::Sequence bosscontrollevel4::DelaySomething1(double after, int firstWave, int lastWave) {
    co_await wait(after);
    for (int k = firstWave; k <= lastWave; ++k)
        if (rs::Ref<rs::Entity>& m = minion(k)) m->setActive(true);
}

// Minions are numbered from 2, so minion(4) is index 2, z4. k must lie in 2 to 6, which the ranges
// passed by act keep to.
rs::Ref<rs::Entity>& bosscontrollevel4::minion(int k) {
    const std::array<rs::Ref<rs::Entity>*, 5> minions{&z2, &z3, &z4, &z5, &z6};
    return *minions[k - 2];
}
