#pragma once
// Rolling hazards: bodies with a circle shape that roll along at `speed` (to
// the left when `isleft`), turning 1.4 degrees a physics step, and kill the
// ball they run into. The members differ in when they roll, whom they kill
// and how they go: the rows of the table in RollingHazards.cpp.
//
//   desit   rolls after 1 s, grows and shrinks, fades out after `mydealy` s
//   desit1  waits, kinematic and silent, until a zombie knocks it; kills once
//   desit2  never rolls: a fixed deadly obstacle
//   desit3  as desit, without the growth
//   desit4  rolls at once and harms no one

#include "menus/Fades.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

struct HazardRule {
    enum class Rolls { AfterWarmUp, OnceAZombieHits, Never, AtOnce };
    enum class Kills { Always, FirstTimeOnly, Never };
    enum class Ends { FadingOut, AfterLifetime, Never };
    Rolls rolls;
    Kills kills;
    Ends ends;
    bool grows = false;
};

class RollingHazard : public rs::Behaviour {
public:
    using Row = HazardRule;

    float speed = 0;
    bool isleft = false;
    float mydealy = 0;  // lifetime, seconds
    bool thistime = false;  // desit, desit3: rolling has begun
    bool ishit = false;     // desit1: a zombie has set it rolling
    bool fristtime = false; // desit1: it has killed the ball
    rs::Ref<fadeoutin> myfade;  // desit, desit3: looked up on start
    // desit: the largest local scale per axis, the growth per second, and the growth now.
    rs::Vec3 mMaxScale, mScaleSpeed, currentScaleSpeed;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onCollisionEnter(rs::Entity& other) override;

protected:
    explicit RollingHazard(const HazardRule& rule) : rule_(rule) {}

private:
    bool rolling() const;
    void grow(float dt);
    rs::Sequence DelaySomething1();  // warm-up, roll, fade and go
    rs::Sequence DelaySomething2();  // go after the lifetime

    const HazardRule& rule_;
    rs::Ref<rs::RigidBody> body_;
    rs::Ref<rs::CircleCollider> circle_;
    rs::Ref<rs::AudioSource> source_;
};

class desit final : public rs::Member<RollingHazard, desit> {};
class desit1 final : public rs::Member<RollingHazard, desit1> {};
class desit2 final : public rs::Member<RollingHazard, desit2> {};
class desit3 final : public rs::Member<RollingHazard, desit3> {};
class desit4 final : public rs::Member<RollingHazard, desit4> {};

extern const rs::Family<RollingHazard> rollingHazards;
