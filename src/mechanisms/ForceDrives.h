#pragma once
// Bodies driven by force between two bound markers: every physics step a push
// along the drive axis, turned round by the marker tagged "lb" (forward: right,
// or up) and the one tagged "rb" (back: left, or down).
//
// One implementation, `ForceDrive`; the block, the wheel and the up-down mover
// are members of its family with their differences as rows (ForceDrives.cpp).

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/data/Family.h"
#include "platform/physics/RigidBody.h"

struct DriveRule {
    rs::Vec2 axis{1, 0};         // the forward push per unit of `myforce`
    bool trails = true;          // each push is followed 0.2 s later by a small sideways one
    bool startsForward = true;   // start sets `mu`; otherwise `mn`
};

class ForceDrive : public rs::Behaviour {
public:
    using Row = DriveRule;

    bool mu = false;  // driving forward (right, or up)
    bool mn = false;  // driving back (left, or down)
    int32_t myforce = 0;
    rs::Ref<rs::RigidBody> mybody;  // its own, taken at start

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit ForceDrive(const DriveRule& rule) : rule_(rule) {}

private:
    rs::Sequence trailingPush(rs::Vec2 force);

    const DriveRule& rule_;
};

// Drives right and left; each push trails a sideways (-10, 0) or (10, 0) 0.2 s later.
class formovbleblock final : public rs::Member<ForceDrive, formovbleblock> {};
// Drives left first, then right, with no trailing push.
class forwheel final : public rs::Member<ForceDrive, forwheel> {};
// Climbs and sinks; climbing trails (-10, 0), sinking (10, 0), so it drifts as it goes.
class updownforce final : public rs::Member<ForceDrive, updownforce> {};

extern const rs::Family<ForceDrive> forceDrives;
