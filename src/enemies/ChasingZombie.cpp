/*
 * Steers a zombie that leaves its rolling to a separate chaser behaviour and switches that chaser
 * on and off. A touch by the kill tag, trigger or solid, leads to die(), which stops the chase and
 * starts the base class's timed death; touching a grounded ball pushes it away, reports the hit
 * and pauses the chase. The pause checks for a death before it ends.
 */
#include "enemies/ChasingZombie.h"

#include "bosses/RollingChasers.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/GameManger.h"
#include "play/Tags.h"
#include "player/CatControl.h"

namespace {
constexpr double kChaseRest = 2.0;
}  // namespace

const rs::Family<ChasingZombie> chasingZombies{
    RS_MEMBER(zombiejump, {.drive = ZombieTraits::Drive::None,
                           .startAspeed = std::nullopt,
                           .markerLook = ZombieTraits::MarkerLook::None,
                           .findPlayerAfter = 0.1,
                           .sidePush = lightSidePush,
                           .deathValue = 1,
                           .blastField = "blasteffects",
                           .shape = ZombieTraits::Shape::Circle}),
};

void ChasingZombie::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, myai, tag, mytime);
}

// Replaces whatever the scene put in `myai`; without a chaser on the entity it is null and
// setChase does nothing.
void ChasingZombie::onSetUp() { myai.reset(entity().get<aimovetowardplayer1>()); }

// The kill tag counts as a trigger and as a solid contact; markers mean nothing to it.
void ChasingZombie::onTriggerEnter(rs::Entity& other) {
    if (killedBy(other)) die();
}

void ChasingZombie::onCollisionEnter(rs::Entity& other) {
    if (killedBy(other)) {
        die();
        // A killing contact ends here and is never treated as a touch of the ball as well.
        return;
    }
    WalkingZombie::onCollisionEnter(other);
}

void ChasingZombie::die() {
    if (blasteffect) blasteffect->setActive(true);
    setLook(traits().deathParam, traits().deathValue);
    if (mysoure) mysoure->playOneShot(mydes);
    setChase(false);
    startDeath();
}

// A ball in the air bounces off harmlessly: this zombie cannot be stomped.
void ChasingZombie::onPlayerContact() {
    CatControl* ball = mycontroller.get();
    if (!ball || !ball->istouchingground) return;
    const int side = ballSide();
    // Level with the ball there is no side to push to, so neither the hurt nor the rest happens.
    if (side == 0) return;
    if (playerbody) playerbody->addForce({side * traits().sidePush.x, traits().sidePush.y});
    reportSideHit();
    setChase(false);
    run(DelaySomethingnew());
}

rs::Sequence ChasingZombie::DelaySomethingnew() {
    co_await wait(kChaseRest);
    // A zombie that died meanwhile stays still.
    if (!dying()) setChase(true);
}

void ChasingZombie::reportKill() {
    // Both kinds of contact can lead to die(), so this flag keeps the star from being given twice.
    if (mytime) return;
    if (GameManger* gm = GameManger::find(game())) gm->OnHitDestroy1();
    mytime = true;
}

void ChasingZombie::setChase(bool on) {
    if (myai) myai->setEnabled(on);
}
