#include "enemies/BombDroppers.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/GameManger.h"
#include "triggers/ArenaLocks.h"

namespace {

// What the three share; `removeAfter` is the wait between the bomb and the end.
ZombieTraits dropper(double removeAfter, bool aspeedOnStart, bool diesOnce) {
    ZombieTraits t;
    t.driveRightAtStart = false;
    t.driveFlagsVisible = true;
    t.startAspeed = aspeedOnStart ? std::optional<float>(-1.0f) : std::nullopt;
    t.findPlayerAfter = 0.01;
    t.bounce = {0, 4000};
    t.sidePush = {4500, 1000};
    t.blastField = "blasteffects";
    t.removeAfter = removeAfter;
    t.diesOnce = diesOnce;
    return t;
}

using SideHit = BombDropperRow::SideHit;

}  // namespace

const rs::Family<BombDropper> bombDroppers{
    RS_MEMBER(clonezom3, {.zombie = dropper(0.5, true, false)}),
    RS_MEMBER(bombzombie4, {.zombie = dropper(0.5, false, false), .sideHit = SideHit::OneHeart,
                            .aspeedFromFlags = true}),
    // A second death would drop a second bomb and open the arena twice.
    RS_MEMBER(clonezom4, {.zombie = dropper(3.0, true, true)}),
};

void BombDropper::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, bomb);
}

void clonezom4::reflect(rs::Reflect& r) {
    BombDropper::reflect(r);
    RS_FIELDS(r, myblock);
}

void BombDropper::onSetUp() {
    if (!row_.aspeedFromFlags) return;
    if (mu) setAspeed(-1.0f);
    if (mn) setAspeed(1.0f);
}

void BombDropper::reportSideHit() {
    GameManger* gm = GameManger::find(game());
    if (!gm) return;
    if (row_.sideHit == SideHit::OneHeart)
        gm->OnZombiePush1();
    else
        gm->OnZombiePush2();
}

void BombDropper::onCollisionOff() {
    if (mysprite) mysprite->setEnabled(false);
    if (bomb && zombietrans) game().spawn(bomb, zombietrans->position());
}

// The zombie stays behind, unseen and without collisions: only the arena opens.
void clonezom4::finishDeath() {
    if (myblock) myblock->myfuction();
}
