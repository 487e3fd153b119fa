#pragma once
// A simple particle effect: sparks, dust, smoke and blasts. Particles are
// plain data, not entities: they never touch the game state or its random
// numbers, so a run gives the same state hash with or without them. They are
// simulated on scaled time in both backends (cheaply), so what a window shows
// is also what a headless test can count.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

class ParticleEmitter final : public Component, public Drawable {
public:
    enum class Shape { Circle, Box, Star };

    bool enabled = true;    // off: nothing simulated or drawn
    bool emitting = true;   // off: no new particles; those alive fade out
    float rate = 20;        // particles per second while emitting
    int32_t burst = 0;      // released at once whenever emission starts
    float life = 1;         // seconds each particle lives (the document's "lifetime")
    float speed = 2;        // world units per second
    float direction = 90;   // degrees, counter-clockwise from +x
    float spread = 30;      // degrees around the direction
    float gravity = 0;      // world units per second squared, downward
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};  // colour over life
    float startSize = 0.2f, endSize = 0.05f;
    Shape shape = Shape::Circle;
    int32_t maxParticles = 200;
    int32_t order = 10;
    int32_t seed = 0;       // mixed with the entity id: equal emitters differ, runs repeat

    void reflect(Reflect& r) override;
    void onBuilt() override;
    void onActivated() override;
    void onDeactivated() override;
    void draw(DrawList& list) const override;

    // Switching emission on or off (what behaviours mean by "particle effect on/off").
    void play();
    void stop();
    bool isEmitting() const { return emitting; }
    void setEmitting(bool on) { on ? play() : stop(); }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool e);

    // One step of the simulation (the particle system calls it).
    void simulate(float dt);
    size_t aliveCount() const { return particles_.size(); }

private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    void emit(int count);
    float random01();

    std::vector<Particle> particles_;
    float pending_ = 0;  // fractional particles owed by the rate
    uint64_t state_ = 0;
    bool wasEmitting_ = false;
};

}  // namespace rs
