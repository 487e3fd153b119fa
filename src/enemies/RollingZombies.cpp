#include "enemies/RollingZombies.h"

#include "hazards/BreakableBlock.h"
#include "hazards/ContactBombs.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace {

constexpr double driveStep = 0.015;  // seconds of game time between two drive steps

// What the three share: the timed, rolling drive, no "aspeed", no blast, the soft
// push, "zstate" 1 at death and a private animator.
ZombieTraits roller(bool killable) {
    ZombieTraits t;
    t.drive = ZombieTraits::Drive::Timed;
    t.rolls = true;
    t.animatorVisible = false;
    t.startAspeed = std::nullopt;
    t.markerLook = ZombieTraits::MarkerLook::None;
    t.sidePush = lightSidePush;
    t.deathValue = 1;
    t.blastField = nullptr;
    t.hasDestroy = killable;
    t.diesInTimerCircle = killable;
    return t;
}

}  // namespace

const rs::Family<RollingZombie> rollingZombies{
    RS_MEMBER(zombiscript12, (roller(true))),
    RS_MEMBER(bombzombiescript, (roller(true))),
    RS_MEMBER(Firezombie, (roller(false))),
};

// Drives after a stomp too: with both flags clear it adds nothing.
rs::Sequence RollingZombie::Coro() {
    for (;;) {
        driveOnce(ZombieTraits::Drive::Timed);
        co_await wait(driveStep);
    }
}

// ---- the bomb zombie ----------------------------------------------------------------------

void bombzombiescript::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, mybomb, dong);
}

void bombzombiescript::onSetUp() {
    mypass.reset(mybomb ? mybomb->get<zombiscript2>() : nullptr);
    mydes1.reset(dong ? dong->get<fordongdestroy>() : nullptr);
}

// A link whose bomb or block is already gone arms nothing.
void bombzombiescript::beforeKillReport() {
    if (mydes1) mydes1->desvalue = 1;
    if (mypass) mypass->myvalue = 1;
}

// ---- the fire zombie ----------------------------------------------------------------------

void Firezombie::reflect(rs::Reflect& r) {
    RS_FIELDS(r, nleft, nright, t1, t2);
    WalkingZombie::reflect(r);
}

void Firezombie::onTurn(bool towardRight) {
    if (towardRight) {
        if (f1) return;
        spawnAt(nleft, t2);
        f1 = true;
        f2 = false;
    } else {
        if (f2) return;
        spawnAt(nright, t1);
        f1 = false;
        f2 = true;
    }
}

void Firezombie::spawnAt(const rs::TemplateRef& fire, const rs::Ref<rs::Transform>& where) {
    if (fire && where) game().spawn(fire, where->position());
}
