/*
 * Carries a hinge's settings and passes them to the Box2D joint when there is one. Activation
 * registers the hinge with the physics world, which builds the joint later, so the setters must
 * work with or without it: they store the value first and then update a live joint. Deactivation,
 * destruction and the destructor each detach it if a world is recorded.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsLimits.h"

namespace rs {

HingeJoint::HingeJoint() : impl_(std::make_unique<Impl>()) {}

HingeJoint::~HingeJoint() {
    if (impl_->world) impl_->world->detachHinge(*this);
}

void HingeJoint::reflect(Reflect& r) {
    r("connectedBody", connectedBody)("anchor", anchor)("connectedAnchor", connectedAnchor);
    r("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor)("collideConnected", collideConnected);
    r("useMotor", useMotor)("motorSpeed", motorSpeed)("maxMotorTorque", maxMotorTorque);
    r("useLimits", useLimits)("lowerAngle", lowerAngle)("upperAngle", upperAngle)("enabled", enabled_);
}

void HingeJoint::onBuilt() { wantsConnected_ = bool(connectedBody); }

void HingeJoint::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (!impl_->world) return;
    // Built at the next physics step, once both bodies are in the world.
    if (!e) impl_->world->destroyJoint(*this);
}

void HingeJoint::setMotorSpeed(float degreesPerSecond) {
    // A refused speed leaves both motorSpeed and the running joint as they were.
    if (!(std::abs(degreesPerSecond) <= physics::kMaxSpeed)) {  // NaN too
        game().log().error("entity '" + entity().id() + "': HingeJoint: a motor speed of " + std::to_string(degreesPerSecond) +
                           " is beyond what the physics can take; it is ignored");
        return;
    }
    motorSpeed = degreesPerSecond;
    if (impl_->joint) {
        // Degrees outside, radians in Box2D: 180 becomes about 3.14.
        impl_->joint->SetMotorSpeed(degreesPerSecond * kRadPerDeg);
        // Box2D does not simulate sleeping bodies, so the body is woken to respond.
        impl_->joint->GetBodyB()->SetAwake(true);
    }
}

void HingeJoint::setUseMotor(bool on) {
    useMotor = on;
    if (impl_->joint) {
        impl_->joint->EnableMotor(on);
        impl_->joint->GetBodyB()->SetAwake(true);
    }
}

// Zero is also the answer without a joint; isBuilt tells the two apart.
float HingeJoint::jointAngle() const { return impl_->joint ? impl_->joint->GetJointAngle() * kDegPerRad : 0; }

bool HingeJoint::isBuilt() const { return impl_->joint != nullptr; }

void HingeJoint::onActivated() {
    // Only ever raised here, so a connected body that is gone by a later activation is still
    // remembered as wanted.
    if (connectedBody) wantsConnected_ = true;
    if (auto* sys = game().system<PhysicsWorld>()) sys->impl().attachHinge(*this);
}

void HingeJoint::onDeactivated() {
    if (impl_->world) impl_->world->detachHinge(*this);
}

void HingeJoint::onDestroyed() {
    if (impl_->world) impl_->world->detachHinge(*this);
}

}  // namespace rs
