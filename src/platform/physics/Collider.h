#pragma once
// Collision shapes. A trigger reports overlaps and does not block. The shape's
// layer is its entity's layer. A disabled shape leaves every contact it had,
// each reported as an exit.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;   // used only when the body's mass is not given
    Vec2 offset;         // centre relative to the entity

    ~Collider() override;
    void reflect(Reflect& r) override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);

    struct Impl;
    Impl* impl() const { return impl_.get(); }

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

protected:
    Collider();
    bool enabled_ = true;

private:
    friend class PhysicsWorld;
    std::unique_ptr<Impl> impl_;
};

class CircleCollider final : public Collider {
public:
    float radius = 0.5f;
    void reflect(Reflect& r) override;
};

class BoxCollider final : public Collider {
public:
    Vec2 size{1, 1};
    void reflect(Reflect& r) override;
};

// A convex outline, at most 8 points; a concave one is split or refused with a message.
class PolygonCollider final : public Collider {
public:
    std::vector<Vec2> points;
    void reflect(Reflect& r) override;
};

// A chain of edges for ground, so a rolling ball does not snag on seams. It
// blocks from both sides unless `oneSided`, when only what comes from the
// right of the direction the points run in is blocked (ground drawn right to
// left, or a counter-clockwise loop, blocks from above and outside).
class EdgeCollider final : public Collider {
public:
    std::vector<Vec2> points;
    bool loop = false;
    bool oneSided = false;
    void reflect(Reflect& r) override;
};

}  // namespace rs
