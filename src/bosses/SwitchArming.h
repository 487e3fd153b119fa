#pragma once
// Arming by two pads: the switch-armed bosses (`boss4`, `boss1`) can be hit only while a
// red and a green pad are both on. A pad (`redoff`, `greenoff`) switches its flag on the
// boss on 0.9 s after the ball steps on it; the boss shows its flags on two lamps (`reds`,
// `greens`) and disarms itself after a hit, so the pads must be pressed anew.
//
// The pads and the lamps are two families of two members, each told apart by its colour.
// The boss side is `SwitchArming`, a piece both bosses carry, so a pad takes either boss.

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

enum class PadColour { Red, Green };

// ---- the lamps ----------------------------------------------------------------------------

struct PadLampRow {
    const char* field;  // the mirrored flag: "redoff" or "greenoff", also the lamp's animation parameter
};

class PadLamp : public rs::Behaviour {
public:
    using Row = PadLampRow;

    int32_t value = 0;  // 1: its pad is on (written by the boss)

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

protected:
    explicit PadLamp(const PadLampRow& row) : row_(row) {}

private:
    const PadLampRow& row_;
    rs::Ref<rs::Animator> amin;
};

class reds final : public rs::Member<PadLamp, reds> {};
class greens final : public rs::Member<PadLamp, greens> {};
extern const rs::Family<PadLamp> padLamps;

// ---- the boss side ------------------------------------------------------------------------

// The arming flags and lamps of a switch-armed boss. The boss copies its flags to the lamps
// and arms itself in its physics step, and disarms after a hit.
class SwitchArming {
public:
    virtual ~SwitchArming() = default;

    int32_t redoff = 0;    // 1: the red pad is on
    int32_t greenoff = 0;  // 1: the green pad is on
    int32_t rgoff = 0;     // 1: armed, both pads were seen on
    rs::Ref<::reds> rscript;
    rs::Ref<::greens> gscript;

    void padOn(PadColour colour) { (colour == PadColour::Red ? redoff : greenoff) = 1; }

protected:
    void showOnLamps();
    void armWhenBothOn();
    void disarm();
};

// ---- the pads -----------------------------------------------------------------------------

struct ArmingPadRow {
    PadColour colour;
};

class ArmingPad : public rs::Behaviour {
public:
    using Row = ArmingPadRow;

    // The boss it switches: a `boss4` or a `boss1` (anything carrying the arming flags).
    rs::Ref<rs::Behaviour> boss1script;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit ArmingPad(const ArmingPadRow& row) : row_(row) {}

private:
    rs::Sequence DelaySomething();  // the pad comes on 0.9 s after the step
    SwitchArming* boss() const;

    const ArmingPadRow& row_;
};

class redoff final : public rs::Member<ArmingPad, redoff> {};
class greenoff final : public rs::Member<ArmingPad, greenoff> {};
extern const rs::Family<ArmingPad> armingPads;
