#pragma once
// Position, rotation about the screen axis (degrees, counter-clockwise) and
// scale, relative to the parent; world values are derived on demand.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class Transform final : public Component {
public:
    Vec3 localPosition;
    float localRotation = 0;  // degrees about z
    Vec3 localScale{1, 1, 1};

    void reflect(Reflect& r) override;

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    void rotate(float degrees) { setLocalRotation(localRotation + degrees); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float deg);

    // Maps a point from this transform's local space to the world and back.
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;
    Vec2 worldScale() const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents; the world position and rotation stay where they are when keepWorld is set.
    void setParent(Transform* parent, bool keepWorld = true);

    // Bumped on every write by game code, so physics can tell a behaviour's
    // move from its own pose copy (which uses setPoseFromPhysics).
    uint32_t writeVersion() const { return writeVersion_; }
    void setPoseFromPhysics(Vec2 worldPos, float worldDegrees);
    // Moves whenever this transform or one above it is written or posed by physics (the sum
    // of their counts only grows), so the world pose can be known unchanged without working it out.
    uint32_t chainVersion() const {
        uint32_t v = 0;
        for (const Transform* t = this; t; t = t->parent_) v += t->writeVersion_ + t->poseVersion_;
        return v;
    }

private:
    friend class Entity;
    friend class Game;
    void detachAll();
    float worldZ() const;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t writeVersion_ = 0;
    uint32_t poseVersion_ = 0;  // copies from physics
};

}  // namespace rs
