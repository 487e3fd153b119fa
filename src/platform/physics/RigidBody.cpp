/*
 * Bridges a component's plain fields and the Box2D body that the physics world holds for it.
 * Setters record the value in the component and pass it to the body when there is one, so they
 * also work before the entity has joined the world. Getters prefer the live body and fall back to
 * the recorded values or the transform. Angles are degrees on this side and radians in Box2D.
 * Activation attaches the body to the world; deactivation and destruction detach it.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsLimits.h"

namespace rs {

namespace {
// Null both without a link and with a link that has no body, so callers need just one test.
b2Body* bodyOf(const RigidBody& rb) { return rb.impl()->link ? rb.impl()->link->body : nullptr; }

// A value the library would turn into positions that are not numbers is refused (said once
// per body); the body keeps what it had.
// `what` says the value refused; it is only worked out then (behaviours set velocities every step).
template <class What>
bool accepted(RigidBody& rb, bool ok, What what) {
    if (ok) return true;
    if (!rb.impl()->refusedValue) {
        const std::string& file = rb.game().scene().path;
        rb.game().log().error((file.empty() ? "" : file + ": ") + "entity '" + rb.entity().id() + "': RigidBody: " + what() +
                              " is beyond what the physics can take; it is ignored");
    }
    rb.impl()->refusedValue = true;
    return false;
}

bool within(float v, float limit) { return std::abs(v) <= limit; }  // false for NaN
PhysicsWorld::Impl* worldOf(Component& c) {
    auto* w = c.game().system<PhysicsWorld>();
    return w ? &w->impl() : nullptr;
}
}  // namespace

RigidBody::RigidBody() : impl_(std::make_unique<Impl>()) {}

// Runs while impl_ is still intact, since members are destroyed only after this body ends.
RigidBody::~RigidBody() {
    if (impl_->world) impl_->world->detachBody(*this, true);
}

void RigidBody::reflect(Reflect& r) {
    r("bodyType", bodyType, {"dynamic", "kinematic", "static"})("simulated", simulated)("mass", mass);
    r("useAutoMass", useAutoMass)("gravityScale", gravityScale)("linearDrag", linearDrag);
    r("angularDrag", angularDrag)("freezeRotation", freezeRotation)("bullet", bullet);
    r("velocity", initialVelocity)("angularVelocity", initialAngularVelocity);
}

// Only sums up; Box2D is not touched here, so two calls with (1, 0) and (2, 0) leave (3, 0)
// pending.
void RigidBody::addForce(Vec2 force) { pendingForce_ = pendingForce_ + force; }

Vec2 RigidBody::velocity() const {
    if (b2Body* b = bodyOf(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    // Without a body, a velocity set by code wins over the document's initial one, even if it was
    // set to zero.
    return impl_->velocitySet ? impl_->velocity : initialVelocity;
}

void RigidBody::setVelocity(Vec2 v) {
    if (!accepted(*this, within(v.x, physics::kMaxSpeed) && within(v.y, physics::kMaxSpeed),
                  [&] { return "a velocity of " + std::to_string(v.x) + ", " + std::to_string(v.y); }))
        return;
    impl_->velocity = v;
    impl_->velocitySet = true;
    if (b2Body* b = bodyOf(*this)) b->SetLinearVelocity({v.x, v.y});
}

float RigidBody::angularVelocity() const {
    if (b2Body* b = bodyOf(*this)) return b->GetAngularVelocity() * kDegPerRad;
    // The stored spin is in radians and needs converting, while the document's value is already in
    // degrees.
    return impl_->angularSet ? impl_->angularVelocity * kDegPerRad : initialAngularVelocity;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
    if (!accepted(*this, within(degreesPerSecond, physics::kMaxSpeed), [&] { return "a spin of " + std::to_string(degreesPerSecond); }))
        return;
    // Recorded even when rotation is frozen; only the hand-over to Box2D is skipped then.
    impl_->angularVelocity = degreesPerSecond * kRadPerDeg;
    impl_->angularSet = true;
    // Box2D would still turn a body of fixed rotation that is given a spin.
    if (b2Body* b = bodyOf(*this); b && !freezeRotation) b->SetAngularVelocity(impl_->angularVelocity);
}

void RigidBody::setBodyType(BodyType t) {
    const BodyType old = bodyType;
    bodyType = t;
    b2Body* b = bodyOf(*this);
    if (!b || old == t) return;
    // A body made kinematic stops where it is; it moves again only when told.
    if (t == BodyType::Kinematic && old == BodyType::Dynamic) {
        // Becoming static needs no such step, because Box2D clears the velocities of a static body
        // itself.
        b->SetLinearVelocity({0, 0});
        b->SetAngularVelocity(0);
    }
    b->SetType(t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody);
    // Must follow SetType, which recomputes the mass from the shapes and would otherwise override
    // the given one.
    impl_->world->applyMass(*impl_->link);
    impl_->world->wakeAround(b);
    impl_->world->markMoved(*impl_->link);
}

void RigidBody::setSimulated(bool s) {
    simulated = s;
    if (impl_->link) impl_->world->refreshEnabled(*impl_->link);
}

void RigidBody::setMass(float m) {
    mass = m;
    if (impl_->link) impl_->world->applyMass(*impl_->link);
}

void RigidBody::setGravityScale(float g) {
    if (!accepted(*this, within(g, physics::kMaxScale), [&] { return "a gravity scale of " + std::to_string(g); })) return;
    gravityScale = g;
    if (b2Body* b = bodyOf(*this)) {
        b->SetGravityScale(g);
        // Box2D does not integrate sleeping bodies, so one at rest would ignore the new scale
        // until something else woke it.
        b->SetAwake(true);
    }
}

void RigidBody::setFreezeRotation(bool f) {
    freezeRotation = f;
    if (b2Body* b = bodyOf(*this)) {
        b->SetFixedRotation(f);  // resets the mass from the shapes...
        impl_->world->applyMass(*impl_->link);  // ...so the given mass goes back on
    }
}

void RigidBody::setLinearDrag(float d) {
    linearDrag = d;
    // A drag of -2 stays in the field but reaches Box2D as 0; NaN fails the comparison and becomes
    // 0 too.
    if (b2Body* b = bodyOf(*this)) b->SetLinearDamping(d > 0 ? d : 0);
}

void RigidBody::setAngularDrag(float d) {
    angularDrag = d;
    if (b2Body* b = bodyOf(*this)) b->SetAngularDamping(d > 0 ? d : 0);
}

Vec2 RigidBody::position() const {
    if (b2Body* b = bodyOf(*this)) return {b->GetPosition().x, b->GetPosition().y};
    return entity().transform().position().xy();
}

float RigidBody::rotation() const {
    if (b2Body* b = bodyOf(*this)) return b->GetAngle() * kDegPerRad;
    return entity().transform().rotation();
}

bool RigidBody::isAwake() const {
    b2Body* b = bodyOf(*this);
    return b && b->IsEnabled() && b->IsAwake();
}

void RigidBody::onActivated() {
    // Reuses the world it is already tied to and looks one up only otherwise; with no physics
    // system the component stays unattached.
    if (PhysicsWorld::Impl* w = impl_->world ? impl_->world : worldOf(*this)) w->attachBody(*this);
}

void RigidBody::onDeactivated() {
    // Drops forces not yet applied, so they cannot act after a later reactivation.
    pendingForce_ = {};
    lastStepForce_ = {};
    if (impl_->world) impl_->world->detachBody(*this, false);
}

void RigidBody::onDestroyed() {
    if (impl_->world) impl_->world->detachBody(*this, true);
}

}  // namespace rs
