/*
 * Computes the force of a radial field and keeps the field enrolled with the physics world.
 * Activation puts the component in the world's list, and deactivation, destruction and the
 * destructor share one path out. A non-null world_ marks it as listed, which makes repeated calls
 * harmless.
 */
#include "platform/physics/RadialPush.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsInternal.h"

namespace rs {

RadialPush::~RadialPush() { onDeactivated(); }

void RadialPush::reflect(Reflect& r) {
    r("radius", radius)("strength", strength)("falloff", falloff, {"constant", "linear", "inverseSquare"});
    r("layers", layers)("offset", offset)("enabled", enabled_);
}

Vec2 RadialPush::centre() const { return entity().transform().toWorld(offset); }

Vec2 RadialPush::forceAt(Vec2 point) const {
    const Vec2 d = point - centre();
    const float dist = d.length();
    // Straight up from the very centre: a blast underneath throws things upwards.
    const Vec2 dir = dist > 1e-6f ? d * (1.0f / dist) : Vec2{0, 1};
    float magnitude = strength;
    switch (falloff) {
        case Falloff::Constant: break;
        // With radius 4 and strength 10, a point 1 m out gets 7.5; from the edge outwards, or with
        // a zero radius, it gets 0.
        case Falloff::Linear: magnitude = radius > 0 && dist < radius ? strength * (1 - dist / radius) : 0; break;
        case Falloff::InverseSquare: magnitude = strength / (1 + dist * dist); break;
    }
    return dir * magnitude;
}

void RadialPush::onActivated() {
    if (world_) return;
    world_ = game().system<PhysicsWorld>();
    if (world_) world_->impl().attachPush(*this);
}

void RadialPush::onDeactivated() {
    if (!world_) return;
    world_->impl().detachPush(*this);
    world_ = nullptr;
}

void RadialPush::onDestroyed() { onDeactivated(); }

}  // namespace rs
