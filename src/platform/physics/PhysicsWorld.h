#pragma once
// The Box2D world as a runtime system: steps it, keeps bodies and transforms
// in step, and delivers contacts after each step.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace rs {

class Collider;
class Entity;

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(Game& game);
    ~PhysicsWorld() override;

    // Any enabled, non-trigger shape on a layer of `mask` overlapping the circle.
    bool overlapCircle(Vec2 centre, float radius, LayerMask mask) const;
    std::vector<Collider*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask) const;

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // Benchmarks: while set, the seconds each Box2D world step takes are appended to `out`.
    void timeWorldSteps(std::vector<double>* out);

    void beginFrame(Game& game) override;
    void physicsStep(Game& game, float dt) override;
    void endFrame(Game& game) override;
    void sceneUnloading(Game& game) override;
    void sceneLoaded(Game& game) override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
