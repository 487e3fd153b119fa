/*
 * Two mechanisms that share no state. The turner keeps the direction set by its last marker
 * trigger and applies it on each physics step. For the gear, `passrotate` writes `aControl` on a
 * collision, and `GearControl` and `GC` read it on every physics step, one for the animation and
 * one for the movement, so a single press keeps acting until another replaces it.
 */
#include "mechanisms/Gears.h"

#include "mechanisms/Toward.h"
#include "platform/core/Reflect.h"
#include "play/AnimParams.h"
#include "play/Tags.h"

namespace {
constexpr float kTurnDegrees = 2;
}

void rotateit::reflect(rs::Reflect& r) { RS_FIELDS(r, value); }

void rotateit::onPhysicsStep() {
    if (value == 1) entity().transform().rotate(-kTurnDegrees);
    if (value == 2) entity().transform().rotate(kTurnDegrees);
}

void rotateit::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::turnLeft) value = 1;
    if (other.tag() == tags::turnRight) value = 2;
}

void GearControl::reflect(rs::Reflect& r) { RS_FIELDS(r, aControl, myanim, transporter); }

void GearControl::onStart() { myanim.reset(entity().get<rs::Animator>()); }

// The directions show crossed: direction 1 is "state" 2, direction 2 is "state" 1.
void GearControl::onPhysicsStep() {
    if (!myanim) return;
    if (aControl == 1) myanim->setInteger(anim::state, 2);
    if (aControl == 2) myanim->setInteger(anim::state, 1);
}

void passrotate::reflect(rs::Reflect& r) { RS_FIELDS(r, mycontrol, isleft, isright); }

void passrotate::onCollisionEnter(rs::Entity& other) {
    if (other.tag() != tags::player || !mycontrol) return;
    // With both flags set the second assignment wins and the direction is 2; with neither, the
    // press changes nothing.
    if (isleft) mycontrol->aControl = 1;
    if (isright) mycontrol->aControl = 2;
}

void GC::reflect(rs::Reflect& r) { RS_FIELDS(r, mycontrol, myanim, t1, t2, step); }

void GC::onStart() { myanim.reset(entity().get<rs::Animator>()); }

void GC::onPhysicsStep() {
    if (!mycontrol) return;
    const int32_t direction = mycontrol->aControl;
    // Any direction but 1 or 2 gives a null target, which stepToward ignores, so the entity stays
    // where it is.
    mechanisms::stepToward(entity().transform(), direction == 1 ? t1.get() : direction == 2 ? t2.get() : nullptr, step);
}
