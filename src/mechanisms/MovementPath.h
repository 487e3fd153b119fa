#pragma once
// A path of points that followers walk for ever: back and forth (`linear`) or
// round and round (`loop`). The path itself holds where the walk is
// (`movingTo`, `movementDirection`), so followers sharing a path share its walk.

#include <vector>

#include "platform/core/Behaviour.h"

enum class PathTypes { linear = 0, loop = 1 };

class MovementPath : public rs::Behaviour {
public:
    PathTypes PathType = PathTypes::linear;
    int32_t movementDirection = 1;
    int32_t movingTo = 0;  // index of the current point
    std::vector<rs::Ref<rs::Transform>> PathSequence;

    // The path's points one at a time, endlessly and lazily: the first is
    // PathSequence[movingTo], each further one applies the stepping rule.
    class Points {
    public:
        Points() = default;
        // The next point; null when there is none (no path, no entries, every point gone).
        rs::Transform* next();

    private:
        friend class MovementPath;
        explicit Points(MovementPath& path) : path_(&path) {}
        rs::Ref<MovementPath> path_;
        bool begun_ = false;
    };

    void reflect(rs::Reflect& r) override;
    Points GetNextPathPoint() { return Points(*this); }

private:
    void stepIndex();  // one advance of `movingTo` by the stepping rule
};
