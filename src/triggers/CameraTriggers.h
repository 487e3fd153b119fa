#pragma once
// Trigger areas that stop the camera following the ball (the view stays put
// while the ball runs on) and that set it following again.

#include "platform/camera/CameraFollow.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Lookup.h"
#include "platform/data/Family.h"
#include "play/Tags.h"

struct CameraFollowSwitchRow {
    bool follow;  // what the camera's following becomes at each entry
};

class CameraFollowSwitch : public rs::Behaviour {
public:
    using Row = CameraFollowSwitchRow;
    // Taken on start; a level's camera may still be inactive then (the level manager
    // switches the chosen character's on), so an entry without one looks again.
    rs::Lookup<rs::CameraFollow> Object1{tags::mainCamera};

    void onStart() override { Object1.get(game()); }
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit CameraFollowSwitch(const CameraFollowSwitchRow& row) : row_(row) {}

private:
    const CameraFollowSwitchRow& row_;
};

class disablefallow final : public rs::Member<CameraFollowSwitch, disablefallow> {};
class enblefallow final : public rs::Member<CameraFollowSwitch, enblefallow> {};

extern const rs::Family<CameraFollowSwitch> cameraFollowSwitches;
