#pragma once
// Things that turn and what they drive: a turner set spinning by the turn
// markers, and the gear, whose two buttons set its direction, which shows on
// its animation and moves a gate between two targets.

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

// Turns 2 degrees a physics step: clockwise after the marker tagged "l", the other way after "r".
class rotateit : public rs::Behaviour {
public:
    int32_t value = 0;  // 0 still, 1 clockwise, 2 counter-clockwise

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
};

// The gear: `aControl` 0 idle, 1 and 2 its two directions, shown as "state" 2 and 1.
class GearControl : public rs::Behaviour {
public:
    int32_t aControl = 0;
    rs::Ref<rs::Animator> myanim;    // its own, taken at start
    rs::Ref<rs::Entity> transporter;  // not used

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
};

// A gear's button: the ball landing on it sets the gear's direction.
class passrotate : public rs::Behaviour {
public:
    rs::Ref<GearControl> mycontrol;
    bool isleft = false;   // sets direction 1
    bool isright = false;  // sets direction 2

    void reflect(rs::Reflect& r) override;
    void onCollisionEnter(rs::Entity& other) override;
};

// What a gear drives: toward `t1` by at most `step` a physics step in direction 1, toward `t2` in 2.
class GC : public rs::Behaviour {
public:
    rs::Ref<GearControl> mycontrol;
    rs::Ref<rs::Animator> myanim;  // its own, taken at start; not used
    rs::Ref<rs::Transform> t1, t2;
    float step = 0;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
};
