#pragma once
// Walks its entity along a MovementPath, by position: a fixed speed toward the
// current point, or a fraction of the way each step, and on to the next point
// once within `MaxDistanceToGoal` of it.

#include "mechanisms/MovementPath.h"
#include "platform/core/Behaviour.h"

enum class MovementType { MoveTowards = 0, LerpTowards = 1 };

class FollowPath : public rs::Behaviour {
public:
    MovementType Type = MovementType::MoveTowards;
    rs::Ref<MovementPath> MyPath;
    float Speed = 1;
    float MaxDistanceToGoal = 0.1f;
    MovementPath::Points pointInPath;  // the path's points, taken at start

    void reflect(rs::Reflect& r) override;
    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    void logError(const std::string& field, const std::string& message) const;
    rs::Ref<rs::Transform> goal_;  // the point it is walking to
};
