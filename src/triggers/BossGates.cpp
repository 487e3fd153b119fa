/*
 * Gates poll `destroyit` each frame and start one timed opening, while the watcher polls the
 * stored counter each physics step. Starting either sets that counter to 0, except for forzomlag,
 * whose row leaves it alone.
 */
#include "triggers/BossGates.h"

#include "platform/anim/Animator.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"

const rs::Family<BossGate> bossGates{
    RS_MEMBER(forzomlag, {.resetsCounter = false}),  RS_MEMBER(forzomlag1, {.resetsCounter = true}),
    RS_MEMBER(forzomlag2, {.resetsCounter = true}), RS_MEMBER(forzomlag3, {.resetsCounter = true}),
    RS_MEMBER(forzomlag4, {.resetsCounter = true}), RS_MEMBER(forzomlag5, {.resetsCounter = true}),
};

void BossGate::reflect(rs::Reflect& r) { RS_FIELDS(r, destroyit, zlag); }

void BossGate::onStart() {
    anim_.reset(entity().get<rs::Animator>());
    if (row_.resetsCounter) store().set(keys::mylagcounter, 0);
}

void BossGate::onFrame() {
    if (destroyit != 1 || opening_) return;
    // Set before the sequence starts: `destroyit` is not cleared here, so the next frame would
    // otherwise start another opening.
    opening_ = true;
    run(DelaySomething1());
}

rs::Sequence BossGate::DelaySomething1() {
    if (anim_) anim_->setInteger(anim::zlag, 1);
    co_await wait(0.7);
    destroyEntity(zlag.get());
}

void jumping::reflect(rs::Reflect& r) { RS_FIELDS(r, mylagcounter); }

void jumping::onStart() { store().set(keys::mylagcounter, 0); }

void jumping::onPhysicsStep() {
    mylagcounter = store().get(keys::mylagcounter);
    // Only exactly 7 counts, and the write repeats at each step while it holds; 6 or 8 leaves the
    // key alone.
    if (mylagcounter == 7) store().set(keys::isground, 0);
}
