#pragma once
// A radial push field: while enabled (and its entity active), every physics
// step it adds a force to each dynamic body whose shapes reach into its
// circle, pointing away from the centre (towards it for a negative strength).
// It works from the entity's position, with or without a body of its own; a
// body of its own taken out of the simulation takes the field out too.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class PhysicsWorld;

class RadialPush final : public Component {
public:
    enum class Falloff { Constant, Linear, InverseSquare };

    float radius = 1;
    float strength = 10;  // newtons at the centre
    // constant: `strength` everywhere; linear: down to 0 at the edge;
    // inverse-square: strength / (1 + d²), d in metres (finite at the centre).
    Falloff falloff = Falloff::Constant;
    LayerMask layers{0xFFFFu};  // the layers it pushes (all unless told)
    Vec2 offset;                // centre relative to the entity

    ~RadialPush() override;
    void reflect(Reflect& r) override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // The force it would add to a body whose centre is at `point` (no shape test).
    Vec2 forceAt(Vec2 point) const;
    Vec2 centre() const;

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    PhysicsWorld* world_ = nullptr;  // while it is in the world's list
};

}  // namespace rs
