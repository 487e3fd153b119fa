/*
 * Turns contacts into presses: enter, stay and exit events are filtered by accepts(), then the
 * virtual pressed() drives the door or the bomb and setPose() updates the animation. The PadRule
 * row decides who may press, whether staying presses again and whether leaving undoes the press.
 */
#include "triggers/PressurePads.h"

#include "platform/core/Reflect.h"
#include "play/AnimParams.h"
#include "play/Tags.h"

const rs::Family<PressurePad> pressurePads{
    RS_MEMBER(passvarible, {.releases = true}),
    RS_MEMBER(passvarible1, {.zombies = false, .repeatsWhileHeld = false}),
    RS_MEMBER(passvarible2, {.drivesDoor = false}),
    RS_MEMBER(passvarible3, {}),
    RS_MEMBER(passvarible4, {}),
};

namespace {
constexpr int kOpen = 1, kClosed = 2;  // a door's `isopen`
}

void PressurePad::reflect(rs::Reflect& r) {
    RS_FIELDS(r, buttonsound);
    // False for passvarible2, which reads `mysmallbombscript` instead.
    if (rule_.drivesDoor) RS_FIELDS(r, myopenscript);
}

void PressurePad::onStart() {
    source_.reset(entity().get<rs::AudioSource>());
    animator_.reset(entity().get<rs::Animator>());
}

bool PressurePad::accepts(const rs::Entity& other) const {
    const std::string& t = other.tag();
    return t == tags::player || t == tags::box || t == tags::bomb || (rule_.zombies && t == tags::zombie);
}

void PressurePad::setPose(int press) {
    if (animator_) animator_->setInteger(anim::press, press);
}

void PressurePad::pressed() {
    if (myopenscript) myopenscript->isopen = kOpen;
}

void PressurePad::onTriggerEnter(rs::Entity& other) {
    if (!accepts(other)) return;
    // Played on entry only; a stay repeats the press silently, or the click would sound again for
    // as long as a body rests here.
    if (source_) source_->playOneShot(buttonsound);
    pressed();
    setPose(1);
}

// A momentary pad left by one of two objects lets go for that step; the stay of the
// other presses it again on the next, so its door only twitches.
void PressurePad::onTriggerStay(rs::Entity& other) {
    if (!rule_.repeatsWhileHeld || !accepts(other)) return;
    pressed();
    setPose(1);
}

void PressurePad::onTriggerExit(rs::Entity& other) {
    // For pads that do not release, leaving writes nothing: the pose stays 1 and the door is not
    // told to close.
    if (!rule_.releases || !accepts(other)) return;
    if (myopenscript) myopenscript->isopen = kClosed;
    setPose(0);
}

void passvarible2::reflect(rs::Reflect& r) {
    PressurePad::reflect(r);
    RS_FIELDS(r, mysmallbombscript);
}

void passvarible2::pressed() {
    if (mysmallbombscript) mysmallbombscript->stime = true;
}
