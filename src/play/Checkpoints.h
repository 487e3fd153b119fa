#pragma once
// Checkpoint flags, the level exit and the groups of entities switched on by
// checkpoint state. The two flags are one behaviour with different keys, tags
// and numbers.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

namespace rs { class Animator; }

// What tells the first flag from the second.
struct CheckpointRule {
    int32_t value;           // "checkpointvalue" written on reaching, restored on
    const char* starCopyKey; // "counterc1" / "counterc2"
    const char* respawnTag;  // "T1" / "T2"
    const char* markerTag;   // "cc1" / "cc2"
    int32_t hideMarkerUpTo;  // the marker is hidden at start while "checkpointvalue" is 0 .. this
    bool clearStarsWhenNone; // "star" = 0 at start when no checkpoint was reached
};

class CheckpointFlag : public rs::Behaviour {
public:
    using Row = CheckpointRule;
    bool fristtime = false;  // armed: reacts to the player

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit CheckpointFlag(const CheckpointRule& rule) : rule_(rule) {}

private:
    rs::Sequence DelaySomething123();
    rs::Sequence DelaySomething77();
    rs::Sequence DelaySomething8();
    void restore();
    void setPlayerState(int value);
    void setOwnState(int value);

    const CheckpointRule& rule_;
    rs::Ref<rs::Animator> animator_;
};

class myflag final : public rs::Member<CheckpointFlag, myflag> {};
class myflag1 final : public rs::Member<CheckpointFlag, myflag1> {};

extern const rs::Family<CheckpointFlag> checkpointFlags;

// The level exit: reports completion once.
class mylevelcontrol : public rs::Behaviour {
public:
    bool thistime = false;

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;
};

// Scenes may carry it; it does nothing.
class checkpointcontroller : public rs::Behaviour {};

// Switches on the first entries of three lists: F1 at start when no checkpoint
// was reached, F2 and F3 when the scene's events call C1Active and C2Active.
class ObjectManger : public rs::Behaviour {
public:
    std::vector<rs::Ref<rs::Entity>> F1, F2, F3;
    int32_t target1 = 0, target2 = 0, target3 = 0;
    int32_t f1 = 0, f2 = 0, f3 = 0;  // the running index of the last loop over each list

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void C1Active();
    void C2Active();

private:
    void activateFirst(std::vector<rs::Ref<rs::Entity>>& list, int32_t target, int32_t& index);
};
