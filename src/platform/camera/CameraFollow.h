#pragma once
// Follows the player ball smoothly within level bounds. Behaviours switch it
// off and on through setEnabled (the view stops following at a death).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class CameraFollow : public Component {
public:
    bool enabled = true;
    std::string targetTag = "p";
    float smoothTime = 0.15f;   // seconds to close most of the gap
    Vec2 offset;
    Vec2 boundsMin{-1e6f, -1e6f}, boundsMax{1e6f, 1e6f};  // where the camera centre may go

    void reflect(Reflect& r) override;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool e) { enabled = e; }
};

}  // namespace rs
