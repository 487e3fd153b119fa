#pragma once
// A two-tile background loop driven by the ball's speed: the entity and one copy
// of itself, a sprite's width to its right, slide against the ball's x velocity
// and jump back by that width once they have slid a whole tile.

#include "platform/core/Behaviour.h"
#include "platform/core/Lookup.h"
#include "platform/physics/RigidBody.h"

class ScrollBackground : public rs::Behaviour {
public:
    float speed = 0;
    rs::Ref<rs::RigidBody> target;  // the ball's body
    bool thistime = false;          // the ball has been looked for
    float initPos = 0;              // the local x at start

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    rs::Sequence DelaySomething1();  // find the ball
    void findBall();
    float spriteWidth() const;
    void slide(float dx);            // along the entity's own x axis

    rs::Lookup<rs::RigidBody> ballLookup_{"p"};
};
