#include "bosses/SwitchBoss.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "player/CatControl.h"

namespace {

constexpr double kDisarmAfter = 0.7;

const ZombieTraits kBoss4Traits{
    .rolls = true,
    .driveFlagsVisible = true,
    .animatorVisible = false,
    .startAspeed = std::nullopt,
    .markerLook = ZombieTraits::MarkerLook::None,
    .bounce = {0, 3550},
    .sidePush = lightSidePush,
    .deathParam = anim::zstate,
    .deathValue = 1,
    .blastField = nullptr,
    .diesInTimerCircle = true,
};

}  // namespace

boss4::boss4() : WalkingZombie(kBoss4Traits) {}

void boss4::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, lastend, f1, f2, f3, f4, f5, f6, f7, redoff, greenoff, rgoff, rscript, gscript);
}

void boss4::onSetUp() { store().set(keys::zhcounter, 0); }

void boss4::onPhysicsStep() {
    showOnLamps();
    WalkingZombie::onPhysicsStep();
    armWhenBothOn();
}

rs::Ref<rs::Entity>& boss4::icon(int k) {
    rs::Ref<rs::Entity>* row[kHealth] = {&f1, &f2, &f3, &f4, &f5, &f6, &f7};
    return *row[k - 1];
}

// An unarmed boss answers a stomp with the bounce and the hurt of a stomp that failed, and
// then with the side push of any contact that hurts: the ball gets both.
void boss4::onPlayerContact() {
    CatControl* ball = mycontroller.get();
    if (!ball) return;
    const bool airborne = !ball->istouchingground;
    if (airborne && rgoff == 1) {
        hit();
        return;
    }
    if (airborne) {
        if (playerbody) playerbody->addForce(traits().bounce);
        if (GameManger* gm = GameManger::find(game())) gm->OnZombiePush1();
    }
    const int side = ballSide();
    if (side == 0) return;
    if (playerbody) playerbody->addForce({side * traits().sidePush.x, traits().sidePush.y});
    reportSideHit();
}

// Hits past the seventh, in the moment before the boss stops being solid, only count and bounce.
void boss4::hit() {
    if (playerbody) playerbody->addForce(traits().bounce);
    const int k = store().get(keys::zhcounter) + 1;
    store().set(keys::zhcounter, k);
    if (k >= 1 && k <= kHealth && icon(k)) icon(k)->setActive(false);
    if (k >= 1 && k < kHealth) {
        run(DelaySomething());
    } else if (k == kHealth && !dying()) {
        setLook(anim::zstate, 1);
        startDeath();
    }
}

rs::Sequence boss4::DelaySomething() {
    if (mysoure) mysoure->playOneShot(mydes);
    co_await wait(kDisarmAfter);
    disarm();
}

void boss4::beforeKillReport() {
    if (mysoure) mysoure->playOneShot(mydes);
}

void boss4::finishDeath() {
    WalkingZombie::finishDeath();
    destroyEntity(lastend.get());
}
