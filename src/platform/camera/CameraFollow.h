#pragma once
// Follows the player ball smoothly within level bounds. Behaviours switch it
// off and on through setEnabled (the view stops following at a death); the
// camera system moves it after the frame hooks, on scaled time, so a paused
// game holds the view still.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class CameraFollow final : public Component {
public:
    bool enabled = true;
    std::string targetTag = "p";
    float smoothTime = 0.15f;   // seconds to close most of the gap; 0 sticks to the target
    Vec2 offset;
    Vec2 boundsMin{-1e6f, -1e6f}, boundsMax{1e6f, 1e6f};  // where the camera centre may go

    void reflect(Reflect& r) override;
    void onBuilt() override;
    void onActivated() override;
    void onDeactivated() override;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool e);

    // One smoothing step toward the target's position (the camera system calls it).
    void follow(float dt);

private:
    Vec2 velocity_;  // of the smoothing spring; dropped while not following
};

}  // namespace rs
