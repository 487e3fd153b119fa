#pragma once
// Force pads: something lands on the pad (or passes through it) and a body gets
// a force for one physics step, with a pressed look and a sound.
//
// One implementation, `ForcePad`; the six pads are members of its family and
// differ only by their row (ForcePads.cpp): how they are touched, by whom,
// whose body they push and whether the push grows. `addforceangle` adds the
// one rule a row cannot say, the push along the pad's own up direction.

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/data/Family.h"
#include "platform/physics/RigidBody.h"
#include "play/AnimParams.h"

struct PadRule {
    enum class Contact { Collision, Trigger };

    // Whose body is pushed: the ball's, found 1 s (`DelaySomething123`) or 0.5 s
    // (`DelaySomething2`) after start, or the one the scene names (the active ball
    // once that one is gone).
    enum class Body { FoundAfter1s, FoundAfterHalfSecond, Named };

    Contact contact = Contact::Collision;
    bool byPlayer = true;  // the ball presses it
    bool byBomb = true;    // a bomb presses it
    Body body = Body::FoundAfter1s;
    bool grows = true;  // every push raises the next by (Ix, Iy)
    const char* look = anim::pressunpress;  // integer parameter 1 while pressed; null: none
    // Scene names of the clip, its audio source and the found ball; null: the pad has none.
    const char* soundField = "buttonsound";
    const char* sourceField = "audioOut";
    const char* playerField = "player";
};

class ForcePad : public rs::Behaviour {
public:
    using Row = PadRule;

    rs::ClipRef sound;              // `buttonsound`, or `myclip` of the trigger pads
    rs::Ref<rs::AudioSource> source;  // `audioOut` / `mysoures`, its own, taken at start
    rs::Ref<rs::RigidBody> m_Body2D;  // the body it pushes
    rs::Ref<rs::Entity> player;     // `player` / `p`: the ball, found with its body
    rs::Ref<rs::Animator> amin;     // its own, taken at start
    float x = 0, y = 0;             // the force of the next push
    float newx = 0, newy = 0;       // the force after the next push
    float Ix = 0, Iy = 0;           // how much each push strengthens the following one

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onCollisionEnter(rs::Entity& other) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit ForcePad(const PadRule& rule) : rule_(rule) {}
    // The force of a push that starts now.
    virtual rs::Vec2 pushForce() const { return {x, y}; }

private:
    void press(rs::Entity& other);
    rs::RigidBody* pushed() const;
    void takePlayer();
    rs::Sequence DelaySomething123();  // find the ball after 1 s
    rs::Sequence DelaySomething2();    // find the ball after 0.5 s (the trigger pads)
    rs::Sequence DelaySomething1();    // the push

    const PadRule& rule_;
};

// The most complete pad: pressed by the ball or a bomb, pushes the ball by a growing force.
class addforceonplayer final : public rs::Member<ForcePad, addforceonplayer> {};

// As addforceonplayer, but the push goes along the pad's up direction with strength `y`.
class addforceangle final : public rs::Member<ForcePad, addforceangle> {
public:
    rs::Ref<rs::Transform> t;  // its own transform, taken at start
    float angle = 0;           // its z rotation, refreshed every physics step

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

protected:
    rs::Vec2 pushForce() const override;
};

// Pressed by a bomb only; pushes the body the scene names by a fixed force.
class addforceonbomb final : public rs::Member<ForcePad, addforceonbomb> {};
// Pressed by the ball or a bomb; pushes the body the scene names, silently and without a look.
class addforceonplayer1 final : public rs::Member<ForcePad, addforceonplayer1> {};
// A trigger zone the ball passes through: a fixed push, "redup" while pressed.
class addforceonplayer2 final : public rs::Member<ForcePad, addforceonplayer2> {};
// As addforceonplayer2 with "blueup".
class addforceonplayer3 final : public rs::Member<ForcePad, addforceonplayer3> {};

extern const rs::Family<ForcePad> forcePads;

// A pad that pushes nothing: no fields, no rules.
class canstanforce : public rs::Behaviour {};
