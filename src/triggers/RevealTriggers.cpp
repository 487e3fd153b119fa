/*
 * Switches on a referenced entity or path follower when the ball enters, and warns when the
 * reference is empty. `fristtime` limits desother and followactive to one entry.
 */
#include "triggers/RevealTriggers.h"

#include "platform/core/Reflect.h"
#include "play/Tags.h"
#include "triggers/Missing.h"

const rs::Family<RevealTrigger> revealTriggers{
    RS_MEMBER(appearother, {.field = "myobject", .once = false}),
    RS_MEMBER(desother, {.field = "myobject1", .once = true}),
};

void RevealTrigger::reflect(rs::Reflect& r) {
    // The row's name serves both as the field's key here and in the warning below.
    r(row_.field, shown);
    if (row_.once) RS_FIELDS(r, fristtime);
}

void RevealTrigger::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player || (row_.once && fristtime)) return;
    if (shown)
        shown->setActive(true);
    else
        warnMissing(*this, row_.field);
    // Set even after a warning, so that entry counts as the first.
    fristtime = true;
}

void followactive::reflect(rs::Reflect& r) { RS_FIELDS(r, mypath, fristtime); }

void followactive::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player || fristtime) return;
    if (mypath)
        mypath->setEnabled(true);
    else
        warnMissing(*this, "mypath");
    fristtime = true;
}
