/*
 * Moves the entity from point to point by setting its position in the physics step. Start takes
 * the point sequence from the path and puts the entity on the first point; each step then moves
 * toward `goal_` and, once close enough, draws the next point from `pointInPath`.
 */
#include "mechanisms/FollowPath.h"

#include <algorithm>

#include "mechanisms/Toward.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

void FollowPath::reflect(rs::Reflect& r) {
    r("Type", Type, {"MoveTowards", "LerpTowards"});
    RS_FIELDS(r, MyPath, Speed, MaxDistanceToGoal);
}

// Said once, when the follower comes into play: it loads, but it will never get past its first point.
void FollowPath::onCreate() {
    if (!(MaxDistanceToGoal > 0))
        logError(".MaxDistanceToGoal", "is " + std::to_string(MaxDistanceToGoal) +
                                           "; at 0 or less the follower never reaches a point and stays on its way to the first");
}

void FollowPath::onStart() {
    if (!MyPath) {
        logError("", "Movement Path cannot be null, I must have a path to follow.");
        return;
    }
    pointInPath = MyPath->GetNextPathPoint();
    goal_.reset(pointInPath.next());
    if (!goal_) {
        logError("", "A path must have points in it to follow");
        return;
    }
    entity().transform().setPosition(goal_->position());
}

void FollowPath::onPhysicsStep() {
    // A point removed from the scene meanwhile is passed over.
    if (!goal_) goal_.reset(pointInPath.next());
    rs::Transform* goal = goal_.get();
    // With no point to be had, the entity stays where it is and the next step asks again.
    if (!goal) return;
    rs::Transform& t = entity().transform();
    const rs::Vec3 at = t.position(), to = goal->position();
    const float dt = game().time().fixedDeltaTime;
    if (Type == MovementType::MoveTowards) {
        t.setPosition(rs::moveToward(at, to, dt * Speed));
    } else {
        // With `Speed` 2 and a 0.02 s step this covers 4% of what remains, where MoveTowards
        // covers 0.04 units. The clamp keeps a large `Speed` from overshooting the point.
        t.setPosition(at + (to - at) * std::clamp(dt * Speed, 0.0f, 1.0f));
    }
    const rs::Vec3 d = to - t.position();
    // Measured after the move, in squares to spare the root. The sign is tested first because
    // squaring would turn a distance of -1 into a valid 1.
    if (MaxDistanceToGoal > 0 && d.x * d.x + d.y * d.y + d.z * d.z < MaxDistanceToGoal * MaxDistanceToGoal)
        goal_.reset(pointInPath.next());
}

void FollowPath::logError(const std::string& field, const std::string& message) const {
    game().log().error(game().scene().path + ": entity '" + entity().id() + "': FollowPath" + field + ": " + message);
}
