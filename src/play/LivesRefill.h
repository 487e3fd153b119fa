#pragma once
#include "platform/core/Behaviour.h"

// Gives an empty stock of lives a fresh five, for the whole scene.
class addlive : public rs::Behaviour {
public:
    int32_t gettotallives = 0;
    int32_t cangetlives = 0;  // not used
    int32_t totallives = 0;   // not used

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
};
