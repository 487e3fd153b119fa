#include "enemies/SignalZombie.h"

#include "platform/core/Reflect.h"
#include "player/CatControl.h"

namespace {

const ZombieTraits signalTraits = [] {
    ZombieTraits t;
    t.sidePush = lightSidePush;
    t.blastField = nullptr;
    return t;
}();

constexpr double phase = 3.0;   // seconds of each light
constexpr float surgeForce = 30;
constexpr float cruiseForce = 20;

}  // namespace

clonezom2::clonezom2() : WalkingZombie(signalTraits) {}

void clonezom2::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, blasteffects, cirobject, redlight, greenlight);
}

void clonezom2::onSetUp() {
    if (cirobject) cirobject->setActive(false);
    showLights(true, false);
    redl = true;
}

void clonezom2::showLights(bool red, bool green) {
    if (redlight) redlight->setActive(red);
    if (greenlight) greenlight->setActive(green);
}

rs::Sequence clonezom2::firstGreen() {
    co_await wait(phase);
    run(FF1());
}

// The cycle runs for the zombie's life, exploded or dying.
rs::Sequence clonezom2::lightPhase(bool red) {
    redl = red;
    greenl = !red;
    showLights(red, !red);
    co_await wait(phase);
    run(red ? FF1() : FF2());
}

// Two turns within a second: the later surge sets the final cruise force.
rs::Sequence clonezom2::DelaySomethinga() {
    moveforce = surgeForce;
    co_await wait(1.0);
    moveforce = cruiseForce;
}

// Red: any touch explodes it, the ball thrown to its own side (to the left when it lands
// on top). Green: the skeleton's stomp or side hit.
void clonezom2::onPlayerContact() {
    if (!redl) {
        WalkingZombie::onPlayerContact();
        return;
    }
    CatControl* ball = mycontroller.get();
    if (!ball) return;
    const rs::Vec2 push = lightSidePush;
    if (!ball->istouchingground) {
        explode({-push.x, push.y});
        return;
    }
    if (const int side = ballSide()) explode({side * push.x, push.y});
}

void clonezom2::onStomp() {
    showLights(false, false);
    WalkingZombie::onStomp();
}

// What stays is a solid, invisible, unmovable block where the zombie was.
void clonezom2::explode(rs::Vec2 push) {
    mu = false;
    mn = false;
    setLook(traits().deathParam, traits().deathValue);
    if (mybody) mybody->setMass(1000);
    if (playerbody) playerbody->addForce(push);
    if (amin) amin->setEnabled(false);
    if (mybody) {
        mybody->setKinematic(true);
        mybody->setFreezeRotation(true);
    }
    showLights(false, false);
    if (mysprite) mysprite->setEnabled(false);
    for (rs::Entity* e : {blasteffects.get(), cirobject.get()}) {
        if (!e) continue;
        e->transform().setParent(nullptr, true);
        e->setActive(true);
    }
}
