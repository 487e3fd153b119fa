#pragma once
#include "platform/core/Behaviour.h"

namespace rs { class Animator; }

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

// Resets the animation of a lives display when its scene starts.
class getlives : public rs::Behaviour {
public:
    rs::Ref<rs::Animator> amin;  // its own animation, taken at start
    int32_t life = 0;            // the fields below have no visible effect
    bool ftime = false, stime = false, ttime = false, fourtime = false;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
};
