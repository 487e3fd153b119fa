/*
 * Doors are driven by writing 1 (open) or 2 (closed) to their `isopen`, and an empty door
 * reference is skipped. The base class handles the ball's entry and the one-time flag; the members
 * differ in what shutting() adds and in what opens the doors again.
 */
#include "triggers/ArenaLocks.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "play/Tags.h"

const rs::Family<ArenaLock> arenaLocks{
    RS_MEMBER(blockins, {}),
    RS_MEMBER(blockins1, {}),
};

namespace {
constexpr int kOpen = 1, kClosed = 2;  // a door's `isopen`
}

void ArenaLock::reflect(rs::Reflect& r) { RS_FIELDS(r, myopenscript1, myopenscript2, fristtime); }

void ArenaLock::setDoors(int isopen) {
    if (myopenscript1) myopenscript1->isopen = isopen;
    if (myopenscript2) myopenscript2->isopen = isopen;
}

void ArenaLock::onTriggerEnter(rs::Entity& other) {
    if (fristtime || other.tag() != tags::player) return;
    // With `mydealy` 5, blockins starts its countdown here, the doors then get 2, and five seconds
    // later 1.
    shutting();
    setDoors(kClosed);
    fristtime = true;
}

void blockins::reflect(rs::Reflect& r) {
    ArenaLock::reflect(r);
    RS_FIELDS(r, mydealy, bombstop);
}

void blockins::shutting() {
    if (bombstop) bombstop->setActive(false);
    run(DelaySomething1());
}

rs::Sequence blockins::DelaySomething1() {
    // A negative delay counts as 0.
    co_await wait(std::max(mydealy, 0));
    setDoors(kOpen);
}

void blockins1::reflect(rs::Reflect& r) {
    ArenaLock::reflect(r);
    RS_OPS(r, myfuction);
}

void blockins1::myfuction() {
    setDoors(kOpen);
    fristtime = true;
}
