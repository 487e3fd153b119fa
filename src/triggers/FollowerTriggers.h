#pragma once
// Trigger areas that set a gliding follower loose: every time the ball enters,
// the follower's `isfallow` becomes 1 and it glides toward the ball.

#include "bosses/GlidingFollowers.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct FollowerSwitchRow {
    const char* follower;  // the follower class this trigger is meant for
};

class FollowerSwitch : public rs::Behaviour {
public:
    using Row = FollowerSwitchRow;
    rs::Ref<GlidingFollower> myfallow;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit FollowerSwitch(const FollowerSwitchRow& row) : row_(row) {}

private:
    const FollowerSwitchRow& row_;
};

class fallowo final : public rs::Member<FollowerSwitch, fallowo> {};  // sets a fallowplayer loose
class fallowr final : public rs::Member<FollowerSwitch, fallowr> {};  // a fallowplayer1
class fallowb final : public rs::Member<FollowerSwitch, fallowb> {};  // a fallowplayer2

extern const rs::Family<FollowerSwitch> followerSwitches;
