#pragma once
// Star pickups, the score bar that restores the stars of a checkpoint, and a
// label that glides to its place.

#include <array>

#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TemplateRef.h"

namespace rs {
class CircleCollider;
class Transform;
}  // namespace rs

// The plain pickup: one star, gone at once.
class forstar : public rs::Behaviour {
public:
    int32_t star1 = 0;  // "star" as of the last frame

    void reflect(rs::Reflect& r) override;
    void onFrame() override;
    void onTriggerEnter(rs::Entity& other) override;
};

// A pickup with a sound and an effect; removed half a second after the touch.
class forstarpartical : public rs::Behaviour {
public:
    rs::Ref<rs::CircleCollider> myCollider;
    int32_t star1 = 0;  // not used
    rs::Ref<rs::AudioSource> mysoure;
    rs::ClipRef myclip;
    rs::Ref<rs::Transform> tranformit;
    rs::TemplateRef mytrans;  // the effect to spawn
    rs::Ref<rs::Entity> mytransCopy;  // the effect spawned at the pickup

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething1();
    bool taken_ = false;
};

namespace Copy2D {

// A pickup that also refreshes the star bar, then fades out of the level.
class forstarpartical : public rs::Behaviour {
public:
    rs::TemplateRef mytrans;  // the effect to spawn
    rs::Ref<rs::Entity> mytransCopy;  // the effect spawned at the pickup

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

private:
    rs::Sequence DelaySomething1();
    bool taken_ = false;
};

}  // namespace Copy2D

// The score bar: puts back the stars counted at the checkpoint a restart resumes from.
class forscorebar : public rs::Behaviour {
public:
    int32_t checkpointvalue = 0, counterc1 = 0, counterc2 = 0;
    std::array<rs::Ref<rs::Entity>, 15> s;  // the star icons s1 ... s15
    bool firsttime = false;                 // not used
    int32_t star = 0;                       // not used
    std::array<bool, 15> f{};               // f1 ... f15, not used

    void reflect(rs::Reflect& r) override;
    void onStart() override;
};

// Moves a label toward its target a little every physics step.
class textup : public rs::Behaviour {
public:
    rs::Ref<rs::Transform> s1;  // the target
    float step = 0;             // world units per physics step at most
    bool myup = false;          // not used
    rs::Ref<rs::Transform> s2;  // not used
    float step1 = 0;            // not used

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
    void mylevel();
};
