#pragma once
// World-space boxes around what a level shows and what it collides with, for
// the content check's geometry rules. Rotation is ignored: level pieces stand upright.

#include <algorithm>
#include <limits>

#include "platform/core/Math.h"

namespace rs {
class Collider;
class Entity;
}  // namespace rs

namespace levels {

struct Box {
    rs::Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    rs::Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    bool empty() const { return lo.x > hi.x; }
    void add(rs::Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    void add(const Box& b) {
        if (!b.empty()) add(b.lo), add(b.hi);
    }
    bool overlaps(const Box& b) const {
        return !empty() && !b.empty() && lo.x < b.hi.x && b.lo.x < hi.x && lo.y < b.hi.y && b.lo.y < hi.y;
    }
};

// The shape's box in the world.
Box colliderBox(const rs::Collider& c);
// Whether a circle reaches into a box.
bool circleTouches(rs::Vec2 centre, float radius, const Box& b);
// What the entity and everything under it draw in the world: sprites and world texts.
Box drawnBox(const rs::Entity& e);

}  // namespace levels
