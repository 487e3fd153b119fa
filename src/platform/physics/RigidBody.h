#pragma once
// An entity's 2D rigid body (Box2D underneath; no Box2D types in this header).
// Units are the engine's: metres, kilograms, seconds, newtons.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody final : public Component {
public:
    // Document fields (initial values).
    BodyType bodyType = BodyType::Dynamic;
    bool simulated = true;
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool bullet = false;  // continuous collision for fast bodies
    // The mass comes from the shapes' densities instead of `mass`.
    bool useAutoMass = false;
    Vec2 initialVelocity;
    float initialAngularVelocity = 0;  // degrees per second

    RigidBody();
    ~RigidBody() override;
    void reflect(Reflect& r) override;

    // A continuous force for the coming physics step, never an impulse.
    void addForce(Vec2 force);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    void setBodyType(BodyType t);
    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void setKinematic(bool k) { setBodyType(k ? BodyType::Kinematic : BodyType::Dynamic); }
    void setSimulated(bool s);
    void setMass(float m);
    void setGravityScale(float g);
    void setFreezeRotation(bool f);
    void setLinearDrag(float d);
    void setAngularDrag(float d);

    // Where the body is now (world, metres and degrees); the transform's values
    // until the entity has joined the world.
    Vec2 position() const;
    float rotation() const;
    bool isAwake() const;

    // Forces added since the last step, and what the last step applied (tests read these).
    Vec2 pendingForce() const { return pendingForce_; }
    Vec2 lastStepForce() const { return lastStepForce_; }

    struct Impl;
    Impl* impl() const { return impl_.get(); }

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<Impl> impl_;
    Vec2 pendingForce_;
    Vec2 lastStepForce_;
};

}  // namespace rs
