#pragma once
// Doors, driven from outside through `isopen` (switches, locks, zombies,
// bombs): 1 travels toward `t1`, 2 toward `t2`, 0 stays; at its target a door
// stays until `isopen` changes. `open` and `open2` move every physics step,
// `open1` every frame.
//
// The class names are the C library's `open`: a file that sees <fcntl.h>
// must not include this header (the function would hide the class). Keep
// this header and the files that include it free of <fcntl.h>.

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct DoorRule {
    bool everyFrame;  // moves in the frame hook instead of the physics step
};

class Door : public rs::Behaviour {
public:
    using Row = DoorRule;

    int32_t isopen = 0;  // 0 still, 1 toward t1, 2 toward t2
    rs::Ref<rs::Transform> t1, t2;
    float step = 10;     // at most this far per move

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
    void onFrame() override;

protected:
    explicit Door(const DoorRule& rule) : rule_(rule) {}

private:
    void move();
    const DoorRule& rule_;
};

class open final : public rs::Member<Door, open> {};
class open1 final : public rs::Member<Door, open1> {};
class open2 final : public rs::Member<Door, open2> {};

extern const rs::Family<Door> doors;
