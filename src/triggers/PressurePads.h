#pragma once
// Pressure pads: a trigger area pressed by the ball, a box, a zombie or a bomb.
// Each press clicks and shows the "press" pose; what it drives is its row: a
// door held open while something stays on it (`passvarible`), a door latched
// open for good (`passvarible1`, `passvarible3`, `passvarible4`), or a small
// bomb set off (`passvarible2`).
//
// Includes the doors: keep this header and its includers free of <fcntl.h>.

#include "hazards/TimedBombs.h"
#include "mechanisms/Doors.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct PadRule {
    bool zombies = true;           // a zombie presses it (passvarible1: no)
    bool repeatsWhileHeld = true;  // every stay presses again (the door is told again)
    bool releases = false;         // leaving it closes the door and lifts the pose
    bool drivesDoor = true;        // false: it sets off a bomb instead
};

class PressurePad : public rs::Behaviour {
public:
    using Row = PadRule;

    rs::ClipRef buttonsound;
    rs::Ref<Door> myopenscript;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onTriggerStay(rs::Entity& other) override;
    void onTriggerExit(rs::Entity& other) override;

protected:
    explicit PressurePad(const PadRule& rule) : rule_(rule) {}
    // What a press does besides the pose: the door, or the bomb.
    virtual void pressed();

private:
    bool accepts(const rs::Entity& other) const;
    void setPose(int press);

    const PadRule& rule_;
    rs::Ref<rs::AudioSource> source_;
    rs::Ref<rs::Animator> animator_;
};

class passvarible final : public rs::Member<PressurePad, passvarible> {};
class passvarible1 final : public rs::Member<PressurePad, passvarible1> {};

// Sets off its small bomb: every press sets the bomb's `stime`, which it heeds once.
class passvarible2 final : public rs::Member<PressurePad, passvarible2> {
public:
    rs::Ref<forsmallbomb2> mysmallbombscript;

    void reflect(rs::Reflect& r) override;

protected:
    void pressed() override;
};

class passvarible3 final : public rs::Member<PressurePad, passvarible3> {};
class passvarible4 final : public rs::Member<PressurePad, passvarible4> {};

extern const rs::Family<PressurePad> pressurePads;
