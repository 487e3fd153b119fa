#pragma once
// The standing score-key boss (`boss1`): armed by the same red and green pads as `boss4`
// (bosses/SwitchArming.h), it takes a hit from a stomp while armed and otherwise throws the
// ball back and takes a heart itself (bosses/ScoreKeyBoss.h). Its hit count goes to "star"
// and "zhcounter"; the sixth hit ends it and writes "level24score". `forboss1`, on the ball,
// plays the ball's looks at a touch of the boss (tag "boss1").

#include "bosses/ScoreKeyBoss.h"
#include "bosses/SwitchArming.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RigidBody.h"

class CatControl;

class boss1 final : public ScoreKeyBoss, public SwitchArming {
public:
    rs::ClipRef mypush;  // the sound of a hurt
    rs::Ref<rs::Entity> menuobject, orgzom;  // removed at the death
    bool mu = false;  // turned by the markers; the boss does not move of itself
    bool mn = false;
    int32_t star = 0;  // hits, for the "star" key

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;

private:
    void hit();
    void hurt();
    rs::Sequence DelaySomething();   // find the ball
    rs::Sequence DelaySomething1();  // the disarm after a hit
    rs::Sequence DelaySomething2();  // the death

    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<rs::Animator> amin;
    rs::Ref<rs::RigidBody> mybody;
    rs::Ref<rs::Transform> zombietrans;
    rs::Ref<rs::Entity> player;
    rs::Ref<CatControl> mycontroller;
    rs::Ref<rs::RigidBody> playerbody;
    rs::Ref<rs::Transform> playertrans;
    bool dying_ = false;
};

class forboss1 final : public rs::Behaviour {
public:
    rs::ClipRef impact;          // the sound of the touch that leaves no heart
    int32_t rgoff = 0;           // scene values: which look a touch of the boss plays
    int32_t myjumpcondition = 0;
    int32_t lives = 0;           // "life1", read every frame

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething(int32_t later, double after);

    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<rs::Animator> amin;
};
