#pragma once
// Stand-ins, until the chasers and the doors join the game, for the two
// behaviours the bombs drive: the smallest form of each that the bombs need.
// The real ones replace this file (and its lines in Register.cpp) as they land.
//
// The class names are the C library's `open`: a file that sees <fcntl.h>
// must not include this header.

#include "platform/core/Behaviour.h"
#include "platform/physics/RigidBody.h"

// A rolling chaser: from 0.1 s after its start, every physics step it pushes
// its own body toward the ball's x with `speed` and spins 0.9 degrees that way.
class aimovetowardplayer : public rs::Behaviour {
public:
    float speed = 0;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    rs::Sequence DelaySomething();
    bool thistime = false;
    rs::Ref<rs::Transform> target_;
    rs::Ref<rs::RigidBody> body_;
};

// A door driven through `isopen`: 1 moves toward `t1`, 2 toward `t2`, by at most
// `step` a physics step; 0 stays.
class open : public rs::Behaviour {
public:
    int32_t isopen = 0;
    rs::Ref<rs::Transform> t1, t2;
    float step = 10;

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
};
