#pragma once
// Bombs that blow up when something touches them: the rolling bomb, which
// burns out by itself after 2.3 s, and the bomb of the bomb zombie, which
// kills the ball outright and, once armed, blows up on a breakable block.

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/RigidBody.h"

// Rolls at speed 4 along x (`myint` 1 right, 0 left, anything else not at all)
// with its sparks (`p`) on; the ball or a "dblock" blows it up.
class bombscript : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> p;  // sparks, on while the fuse burns
    rs::ClipRef myclip;     // the blast
    int32_t myint = 0;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onCollisionEnter(rs::Entity& other) override;
    void onTriggerEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething2();  // the fuse burns out
    rs::Sequence DelaySomething1();  // blown up by a contact
    void blowUp();
    void setSparks(bool on);

    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<rs::Animator> amin;
    rs::Ref<rs::RigidBody> mybody;
};

// Kills the ball on contact, armed or not (once per bomb); armed (`myvalue` 1)
// it also blows up on a "dblock".
class zombiscript2 : public rs::Behaviour {
public:
    int32_t myvalue = 0;     // 1: armed against blocks
    bool fristtime = false;  // the blast sound has played
    rs::ClipRef myclip;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onCollisionEnter(rs::Entity& other) override;
    void onCollisionStay(rs::Entity& other) override;
    void onTriggerEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething1();   // the ball touched it
    rs::Sequence DelaySomething22();  // a block set it off
    void blockContact(rs::Entity& other);
    void setBlown();

    rs::Ref<rs::Animator> amin;
    rs::Ref<rs::AudioSource> mysoure;
};
