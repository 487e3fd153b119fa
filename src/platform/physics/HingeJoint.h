#pragma once
// A hinge (revolute joint) between the entity's rigid body and a connected
// body, or a fixed point of the world when none is given. Angles are degrees,
// counter-clockwise positive; the motor turns the entity's body relative to
// the connected one.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rs {

class RigidBody;

class HingeJoint final : public Component {
public:
    Ref<RigidBody> connectedBody;  // empty: hinged to the world
    Vec2 anchor;                   // on this entity, in its local space
    // On the connected body in its local space (in the world without one). With
    // autoConfigureConnectedAnchor it is taken from where `anchor` is when the
    // hinge is first built, so the hinge holds the bodies as they were placed.
    Vec2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
    bool collideConnected = false;
    bool useMotor = false;
    float motorSpeed = 0;        // degrees per second
    float maxMotorTorque = 10000;
    bool useLimits = false;
    float lowerAngle = 0;  // degrees from the angle the hinge was built at
    float upperAngle = 359;

    HingeJoint();
    ~HingeJoint() override;
    void reflect(Reflect& r) override;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    void setMotorSpeed(float degreesPerSecond);
    void setUseMotor(bool on);
    // The entity's angle relative to the connected body, from the build angle (degrees).
    float jointAngle() const;
    bool isBuilt() const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }

    void onBuilt() override;
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    bool wantsConnected_ = false;  // the document named a body: never fall back to the world
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
