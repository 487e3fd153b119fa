#pragma once
// The shuttle: back and forth between where it starts and `pointB`, forever,
// each leg lasting 3 / `control` seconds of game time.

#include "platform/core/Behaviour.h"

class mb : public rs::Behaviour {
public:
    rs::Vec2 pointB;
    float control = 0;  // speed factor

    void reflect(rs::Reflect& r) override;
    void onStart() override;

    // The start itself: a sequence that never ends.
    rs::Sequence Start();
};
