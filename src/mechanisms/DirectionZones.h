#pragma once
// Moving trigger zones that tell the store-reading enemies which way a side
// contact throws the ball: every physics step the zone travels toward `s1` by
// at most `step`, and the ball passing through it writes "leftforce" and
// "rightforce". The flags stay written across scenes.

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct ZoneRule {
    int32_t leftforce;
    int32_t rightforce;
};

class DirectionZone : public rs::Behaviour {
public:
    using Row = ZoneRule;

    rs::Ref<rs::Transform> s1;  // where the zone travels
    float step = 0;             // at most this far per physics step

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit DirectionZone(const ZoneRule& rule) : rule_(rule) {}

private:
    const ZoneRule& rule_;
};

// A side contact throws the ball left.
class trans final : public rs::Member<DirectionZone, trans> {};
// A side contact throws the ball right.
class trans1 final : public rs::Member<DirectionZone, trans1> {};

extern const rs::Family<DirectionZone> directionZones;
