/*
 * Moves the door in a straight line toward the target `isopen` selects.
 */
#include "hazards/StandIns.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

void open::reflect(rs::Reflect& r) { RS_FIELDS(r, isopen, t1, t2, step); }

void open::onPhysicsStep() {
    const rs::Transform* target = isopen == 1 ? t1.get() : isopen == 2 ? t2.get() : nullptr;
    if (!target) return;
    rs::Transform& self = entity().transform();
    const rs::Vec3 from = self.position(), to = target->position(), d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Lands exactly on the target instead of overshooting: 25 away with `step` 10 takes moves of
    // 10, 10 and 5.
    self.setPosition(len <= step || len == 0 ? to : from + d * (step / len));
}
