#include "mechanisms/MovementPath.h"

#include "platform/core/Reflect.h"

void MovementPath::reflect(rs::Reflect& r) {
    r("PathType", PathType, {"linear", "loop"});
    RS_FIELDS(r, movementDirection, movingTo, PathSequence);
}

void MovementPath::stepIndex() {
    const int32_t n = int32_t(PathSequence.size());
    if (n <= 1) return;
    if (PathType == PathTypes::linear) {
        if (movingTo <= 0)
            movementDirection = 1;
        else if (movingTo >= n - 1)
            movementDirection = -1;
        movingTo += movementDirection;
    } else {
        movingTo += movementDirection;
        if (movingTo >= n) movingTo = 0;
        if (movingTo < 0) movingTo = n - 1;
    }
}

rs::Transform* MovementPath::Points::next() {
    MovementPath* path = path_.get();
    if (!path || path->PathSequence.empty()) return nullptr;
    if (begun_) path->stepIndex();
    begun_ = true;
    const int32_t n = int32_t(path->PathSequence.size());
    // A linear walk meets every point within 2n advances; a point that is missing is skipped.
    for (int32_t tries = 0; tries < 2 * n; ++tries) {
        // An index outside the points (the scene's start, or a direction that jumps past an end) starts over at 0.
        if (path->movingTo < 0 || path->movingTo >= n) path->movingTo = 0;
        if (rs::Transform* point = path->PathSequence[size_t(path->movingTo)].get()) return point;
        path->stepIndex();
    }
    return nullptr;
}
