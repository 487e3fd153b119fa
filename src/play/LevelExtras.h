#pragma once
// Two small helpers of the level manager's death sequence: each character's
// blast effect, and the switch that stops the camera following the ball.

#include "platform/core/Behaviour.h"

// Disabled in the scene; the death sequence enables it, and its start shows the blast.
class beactive : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> blasteffect;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
};

// On the level manager's inactive `camdisable` entity: once activated, the view stops following the ball.
class camdisable : public rs::Behaviour {
public:
    void onStart() override;
};
