/*
 * Switches gates between green and red on a timer. One endless sequence, started by
 * TimedGate::onStart, writes redl and greenl through phase, and the physics steps of the derived
 * gates only read them. While both are false, during the start delay, those steps change nothing.
 */
#include "triggers/TimedGates.h"

#include <algorithm>

#include "mechanisms/Toward.h"
#include "platform/core/Reflect.h"

const rs::Family<TimedGate> timedGates{
    RS_MEMBER(blankingnew, {}),
    RS_MEMBER(blankingnew1, {}),
};

namespace {
constexpr double kPhaseSeconds = 3;
}

void TimedGate::reflect(rs::Reflect& r) { RS_FIELDS(r, redlight, greenlight, redl, greenl, step, mystartdealy); }

void TimedGate::onStart() { run(DelaySomething1()); }

// With mystartdealy 2, green lasts from 2 s to 5 s and red from 5 s to 8 s, then green returns.
rs::Sequence TimedGate::DelaySomething1() {
    co_await wait(std::max(mystartdealy, 0.0f));
    for (;;) {
        phase(true);
        co_await wait(kPhaseSeconds);
        phase(false);
        co_await wait(kPhaseSeconds);
    }
}

void TimedGate::phase(bool green) {
    redl = !green;
    greenl = green;
    if (greenlight) greenlight->setActive(green);
    if (redlight) redlight->setActive(!green);
}

void blankingnew::reflect(rs::Reflect& r) {
    TimedGate::reflect(r);
    RS_FIELDS(r, t1, t2);
}

void blankingnew::onPhysicsStep() {
    if (redl) mechanisms::stepToward(entity().transform(), t1.get(), step);
    if (greenl) mechanisms::stepToward(entity().transform(), t2.get(), step);
}

void blankingnew1::onStart() {
    // This override hides the base version, so without the call the timer would not start.
    TimedGate::onStart();
    hinge_.reset(entity().get<rs::HingeJoint>());
    body_.reset(entity().get<rs::RigidBody>());
}

void blankingnew1::onPhysicsStep() {
    if (redl && hinge_) hinge_->setEnabled(true);
    if (greenl) {
        entity().transform().setRotation(kRestAngle);
        if (body_) body_->setKinematic(true);
        if (hinge_) hinge_->setEnabled(false);
    }
}
