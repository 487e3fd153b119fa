#pragma once
// Moving toward a target by at most a step, in three dimensions, for the
// mechanisms that travel by position (doors, gates, lifts, direction zones).
// `moveToward` is a local stand-in: the platform's rs::moveToward(Vec3, Vec3, float) replaces it.

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace mechanisms {

// `from` moved `step` units toward `to`, or `to` itself when it is nearer (no overshoot).
inline rs::Vec3 moveToward(rs::Vec3 from, rs::Vec3 to, float step) {
    const rs::Vec3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= step || len == 0.0f) return to;
    return from + d * (step / len);
}

// One move of `t` toward `target`; nothing without a target.
inline void stepToward(rs::Transform& t, const rs::Transform* target, float step) {
    if (target) t.setPosition(moveToward(t.position(), target->position(), step));
}

}  // namespace mechanisms
