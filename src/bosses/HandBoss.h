#pragma once
// The rolling hand boss: `boss2` rolls between turn markers and every touch of the ball
// counts as a hit while "isground" is 0 (nothing in the game sets it, so the ball cannot
// be hurt by it; the arena brings the danger). Its two hands (`handdestroy`,
// `handdestroy1`) drop off at the third and the fifth hit; after the sixth it bursts,
// writes "level12score" and takes away what bars the exit (`mylevelcontrol`).
//
// Each hit adds a star to "star" (the fight gives six of a level's fifteen). When
// "isground" is 1 a touch on the side a force zone marks ("leftforce", "rightforce")
// takes a heart straight from "life1" instead.

#include <cstdint>

#include "bosses/ScoreKeyBoss.h"
#include "platform/anim/Animator.h"
#include "platform/core/Lookup.h"
#include "platform/physics/RigidBody.h"

class boss2 final : public ScoreKeyBoss {
public:
    rs::Ref<rs::Entity> mylevelcontrol;  // what bars the exit; destroyed at the death
    rs::Ref<rs::Entity> orgzom;          // the boss's root, destroyed at the death
    rs::Ref<rs::Entity> player;          // the ball; the active one tagged "p" while this one is gone
    float moveforce = 0;
    bool mu = true;   // rolling right
    bool mn = false;  // rolling left

    // Copies of the store, refreshed every physics step.
    int32_t leftforce = 0, rightforce = 0, star = 0, myjumpc = 0;
    int32_t tscale = 1;  // 0 while the game is paused

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;

    bool dying() const { return dying_; }

private:
    rs::Sequence DelaySomething();        // takes the ball's body after 1 s
    rs::Sequence DelaySomething1();       // 0.4 s after a hit: the sixth starts the death
    rs::Sequence DelaySomething2();       // the death
    rs::RigidBody* ball();
    void push(rs::Vec2 force);

    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<rs::Animator> amin;
    rs::Ref<rs::RigidBody> mybody;
    rs::Ref<rs::RigidBody> playerbody;
    rs::Lookup<rs::Entity> activeBall_{"p"};
    bool ballKnown_ = false;  // the first second has passed
    bool dying_ = false;      // the death runs once, however many hits follow the sixth
};
