/*
 * Stores local values only and works out world values by walking up the parents. Points go out
 * through toWorld and come back through toLocal, which undoes the same steps in reverse order; the
 * world setters use it to find the local value to store. The setters and physics poses bump
 * separate counters. Parent and child pointers must always agree, which setParent and detachAll
 * see to.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Reflect.h"

namespace rs {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Transform::reflect(Reflect& r) {
    r("position", localPosition)("rotation", localRotation)("scale", localScale);
}

Vec2 Transform::toWorld(Vec2 p) const {
    // Scale, then rotate, then move: with scale 2, rotation 90 and position (5, 0), the point (1,
    // 0) becomes (2, 0), (0, 2) and at last (5, 2).
    Vec2 v = rotated({p.x * localScale.x, p.y * localScale.y}, localRotation) + localPosition.xy();
    return parent_ ? parent_->toWorld(v) : v;
}

Vec2 Transform::toLocal(Vec2 world) const {
    Vec2 p = parent_ ? parent_->toLocal(world) : world;
    Vec2 v = rotated(p - localPosition.xy(), -localRotation);
    // An axis scaled to zero has no inverse; it maps to 0 instead of dividing by zero.
    return {localScale.x != 0 ? v.x / localScale.x : 0, localScale.y != 0 ? v.y / localScale.y : 0};
}

// Depth is summed from the root down, as the parent's own position would give it, without
// working out the parent's x and y again at every level above.
float Transform::worldZ() const { return parent_ ? parent_->worldZ() + localPosition.z : localPosition.z; }

Vec3 Transform::position() const {
    if (!parent_) return localPosition;
    Vec2 xy = parent_->toWorld(localPosition.xy());
    return {xy.x, xy.y, worldZ()};
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    Vec2 xy = parent_->toLocal(world.xy());
    setLocalPosition({xy.x, xy.y, world.z - parent_->worldZ()});
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Transform::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition = p;
    ++writeVersion_;
}

void Transform::setLocalRotation(float deg) {
    localRotation = deg;
    ++writeVersion_;
}

Vec2 Transform::worldScale() const {
    Vec2 s{localScale.x, localScale.y};
    if (parent_) {
        Vec2 ps = parent_->worldScale();
        s = {s.x * ps.x, s.y * ps.y};
    }
    return s;
}

void Transform::setPoseFromPhysics(Vec2 worldPos, float worldDegrees) {
    ++poseVersion_;
    if (parent_) {
        Vec2 l = parent_->toLocal(worldPos);
        // Physics poses lie in the plane, so the local depth is kept.
        localPosition = {l.x, l.y, localPosition.z};
        localRotation = worldDegrees - parent_->rotation();
    } else {
        localPosition = {worldPos.x, worldPos.y, localPosition.z};
        localRotation = worldDegrees;
    }
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the link changes, because both are derived through the old parent.
    Vec3 pos = position();
    float rot = rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
    }
    // Counted even without keepWorld: a new parent can change the world pose though no local value
    // was written.
    ++writeVersion_;
}

void Transform::detachAll() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    }
    for (Transform* c : children_) c->parent_ = nullptr;
    children_.clear();
}

}  // namespace rs
