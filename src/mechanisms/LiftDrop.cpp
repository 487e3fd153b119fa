/*
 * Alternates one body between free physics and a scripted climb. `fristtime` is the state: the
 * triggers decide when it flips, and the physics step moves the block only while it is set.
 */
#include "mechanisms/LiftDrop.h"

#include "mechanisms/Toward.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"

void news::reflect(rs::Reflect& r) { RS_FIELDS(r, fristtime, t1, step, mybody); }

void news::onStart() { mybody.reset(entity().get<rs::RigidBody>()); }

void news::onPhysicsStep() {
    if (fristtime) mechanisms::stepToward(entity().transform(), t1.get(), step);
}

void news::onTriggerEnter(rs::Entity& other) {
    const std::string& tag = other.tag();
    if (tag == tags::shuttleEnd1 && !fristtime) run(DelaySomething1());
    if (tag == tags::shuttleEnd2 && fristtime) {
        if (mybody) mybody->setKinematic(false);
        fristtime = false;
    }
}

rs::Sequence news::DelaySomething1() {
    co_await wait(1.0);
    if (mybody) {
        // What is left of the fall must not carry the lifted block past its way up.
        mybody->setKinematic(true);
        mybody->setVelocity({0, 0});
    }
    // Set last, so stepping toward `t1` begins only after the body has been made kinematic and
    // stopped.
    fristtime = true;
}
