#pragma once
// One move toward a target by at most a step, in three dimensions, for the
// mechanisms that travel by position (doors, gates, lifts, direction zones).

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace mechanisms {

// One move of `t` toward `target`; nothing without a target.
inline void stepToward(rs::Transform& t, const rs::Transform* target, float step) {
    if (target) t.setPosition(rs::moveToward(t.position(), target->position(), step));
}

}  // namespace mechanisms
