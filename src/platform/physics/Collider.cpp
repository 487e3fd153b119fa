/*
 * Ties a collider's life cycle to the physics world and lists its properties for reflection.
 * Activation attaches it, deactivation and destruction detach it, and in between setEnabled adds
 * or removes its fixtures. The world pointer in impl_ guards these paths, so a collider that never
 * joined a world skips them.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsInternal.h"

namespace rs {

Collider::Collider() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

Collider::~Collider() {
    if (impl_->world) impl_->world->detachCollider(*this, true);
}

void Collider::reflect(Reflect& r) {
    r("isTrigger", isTrigger)("friction", friction)("bounciness", bounciness)("density", density);
    r("offset", offset)("enabled", enabled_);
}

void Collider::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Without a world, or while inactive, there are no fixtures to change now, so only the flag is
    // kept.
    if (!impl_->world || !impl_->active) return;
    // Box2D 2.4 has no per-shape switch: the shape leaves the world and comes back.
    if (e)
        impl_->world->buildFixtures(*this);
    else
        impl_->world->destroyFixtures(*this);
}

// A world already recorded is reused; otherwise the game's physics system is looked up, and
// without one the collider stays unattached.
void Collider::onActivated() {
    PhysicsWorld::Impl* w = impl_->world;
    if (!w)
        if (auto* sys = game().system<PhysicsWorld>()) w = &sys->impl();
    if (w) w->attachCollider(*this);
}

void Collider::onDeactivated() {
    if (impl_->world) impl_->world->detachCollider(*this, false);
}

void Collider::onDestroyed() {
    if (impl_->world) impl_->world->detachCollider(*this, true);
}

void CircleCollider::reflect(Reflect& r) {
    Collider::reflect(r);
    r("radius", radius);
}

void BoxCollider::reflect(Reflect& r) {
    Collider::reflect(r);
    r("size", size);
}

void PolygonCollider::reflect(Reflect& r) {
    Collider::reflect(r);
    r("points", points);
}

void EdgeCollider::reflect(Reflect& r) {
    Collider::reflect(r);
    r("points", points)("loop", loop)("oneSided", oneSided);
}

}  // namespace rs
