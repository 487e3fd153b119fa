/*
 * Two kinds of removal: a delayed one started by the ball, and an immediate one started by a body
 * whose tag matches the row's colour.
 */
#include "triggers/RemovalTriggers.h"

#include "platform/core/Reflect.h"
#include "play/Tags.h"
#include "triggers/Missing.h"

void destroyother::reflect(rs::Reflect& r) { RS_FIELDS(r, myobject, dealy); }

void destroyother::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    if (!myobject) return warnMissing(*this, "myobject");
    run(DelaySomething1());
}

rs::Sequence destroyother::DelaySomething1() {
    // With `dealy` 3 and entries at 0 s and 2 s, the object goes at 3 s and the countdown ending
    // at 5 s finds nothing.
    co_await wait(dealy);
    destroyEntity(myobject.get());  // nothing when it is already gone
}

const rs::Family<ColourRemover> colourRemovers{
    RS_MEMBER(orangedestoy, {.colour = tags::orangeBlock}),
    RS_MEMBER(reddestroy, {.colour = tags::redBlock}),
    RS_MEMBER(bluedestroy, {.colour = tags::blueBlock}),
};

void ColourRemover::reflect(rs::Reflect& r) { RS_FIELDS(r, block); }

void ColourRemover::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == row_.colour) destroyEntity(block.get());
}
