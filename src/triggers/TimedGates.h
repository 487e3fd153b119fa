#pragma once
// Gates on a fixed timer: after `mystartdealy` seconds, 3 s of green (green lamp
// on, red off) and 3 s of red, over and over. `blankingnew` shuttles, toward
// `t2` under green and back toward `t1` under red, at most `step` a physics
// step. `blankingnew1` is a hinged barrier that green sets at 8 degrees, held
// there (kinematic, hinge off); red only switches the hinge back on, so once
// set it stays: scenes give it a pose at 8 degrees that the ball can pass.

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"

struct TimedGateRow {};

class TimedGate : public rs::Behaviour {
public:
    using Row = TimedGateRow;

    rs::Ref<rs::Entity> redlight, greenlight;
    bool redl = false, greenl = false;  // the phase; both false before the first
    float step = 0;
    float mystartdealy = 0;

    void reflect(rs::Reflect& r) override;
    void onStart() override;

protected:
    explicit TimedGate(const TimedGateRow&) {}

private:
    rs::Sequence DelaySomething1();
    void phase(bool green);
};

class blankingnew final : public rs::Member<TimedGate, blankingnew> {
public:
    rs::Ref<rs::Transform> t1, t2;

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
};

class blankingnew1 final : public rs::Member<TimedGate, blankingnew1> {
public:
    static constexpr float kRestAngle = 8;  // degrees

    void onStart() override;
    void onPhysicsStep() override;

private:
    rs::Ref<rs::HingeJoint> hinge_;
    rs::Ref<rs::RigidBody> body_;
};

extern const rs::Family<TimedGate> timedGates;
