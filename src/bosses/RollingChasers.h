#pragma once
// Rolling chasers: a body pushed toward the ball's side along x every physics
// step, turning like a rolling ball (`aimovetowardplayer`, `aimovetowardplayer1`),
// and the pulsed member that only gives its body an upward push every 2 s
// (`aimovetowardplayer2`). They are the legs of other enemies: colour zombies and
// the chasing zombie switch an `aimovetowardplayer1` on and off, bombs enable an
// `aimovetowardplayer` when the ball comes near. They hurt no one themselves.

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"
#include "platform/physics/RigidBody.h"

struct ChaserRow {
    enum class Drive { TowardBall, UpwardPulse };
    Drive drive = Drive::TowardBall;
    const char* foundFlag = "thistime";  // the scene name of the "ball found" flag
    bool flagBeforeLookup = true;        // the flag is set before the ball is looked up
};

class RollingChaser : public rs::Behaviour {
public:
    using Row = ChaserRow;

    float speed = 0;          // the push along x (chasing members)
    int32_t pulseSpeed = 0;   // the upward push, a whole number ("speed" of the pulsed member)
    bool found = false;       // the chase has begun: `thistime` / `mybool` of the members

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

protected:
    explicit RollingChaser(const ChaserRow& row) : row_(row) {}
    // One chase step: push toward the ball's side and turn; nothing when level with it in x.
    void chaseStep();

private:
    rs::Sequence DelaySomething1();  // the chasers' wait for the ball
    rs::Sequence DelaySomething2();  // the pulse, forever

    const ChaserRow& row_;
    rs::Ref<rs::Entity> player_;
    rs::Ref<rs::Transform> playerTransform_;
    rs::Ref<rs::RigidBody> body_;
};

// Chases from 0.1 s after its start for the rest of its life.
class aimovetowardplayer final : public rs::Member<RollingChaser, aimovetowardplayer> {
public:
    bool& thistime = found;
};

// The same chase with its own flag, and the step callable by its owner, which
// also switches the whole behaviour on and off.
class aimovetowardplayer1 final : public rs::Member<RollingChaser, aimovetowardplayer1> {
public:
    bool& mybool = found;
    void reflect(rs::Reflect& r) override;
    void myfallow() { chaseStep(); }
};

// An upward push every 2 s, whether or not there is a ball.
class aimovetowardplayer2 final : public rs::Member<RollingChaser, aimovetowardplayer2> {};

extern const rs::Family<RollingChaser> rollingChasers;
