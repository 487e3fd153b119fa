#pragma once
// The ball controller of each playable character: rolling force and spin on
// ground, a weaker force and fast spin in the air, and the jump.
// Others read `istouchingground` and `newX`; the level manager writes
// `stopit`, `movespeed1` and `m_JumpForce` to freeze and release the ball.

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/RigidBody.h"

class playeraction1;

class CatControl : public rs::Behaviour {
public:
    rs::Ref<rs::AudioSource> mysor;
    rs::ClipRef myclip;
    float newX = 0;
    float dirX = 0;
    rs::Ref<rs::RigidBody> rb;
    rs::Ref<rs::Transform> groundcheckpoint;
    rs::LayerMask groundLayer;
    bool istouchingground = false;
    float groundcheckradius = 0.1f;
    int32_t stopit = 0;
    float movespeed1 = 130;
    float m_MaxSpeed = 80;
    float m_JumpForce = 3000;
    float lastXVal = 0;
    std::unique_ptr<playeraction1> playaction1scritp;

    CatControl();
    ~CatControl() override;
    void reflect(rs::Reflect& r) override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onPhysicsStep() override;

    void Jump();
};
