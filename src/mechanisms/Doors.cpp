/*
 * One move() serves all the doors; the row picks the hook that calls it, and the other hook does
 * nothing.
 */
#include "mechanisms/Doors.h"

#include "mechanisms/Toward.h"
#include "platform/core/Reflect.h"

const rs::Family<Door> doors{
    RS_MEMBER(open, {.everyFrame = false}),
    RS_MEMBER(open1, {.everyFrame = true}),
    RS_MEMBER(open2, {.everyFrame = false}),
};

void Door::reflect(rs::Reflect& r) { RS_FIELDS(r, isopen, t1, t2, step); }

void Door::onPhysicsStep() {
    if (!rule_.everyFrame) move();
}

void Door::onFrame() {
    // `step` is not scaled by time: for this door it is a distance per frame.
    if (rule_.everyFrame) move();
}

void Door::move() {
    mechanisms::stepToward(entity().transform(), isopen == 1 ? t1.get() : isopen == 2 ? t2.get() : nullptr, step);
}
