/*
 * Spawns, moves, ages and draws the particles of one emitter. onBuilt puts the fields in range and
 * seeds the random state, so it has to run before the first particle is made. Activation registers
 * the emitter with the ParticleSystem, whose lateUpdate calls simulate; draw then turns the living
 * particles into draw commands without changing them. New particles come through emit, fed by the
 * burst when emission starts and by the rate afterwards. wasEmitting_ records that the current
 * stretch of emission has had its burst, so that activation, play and simulate do not release it
 * twice.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"

namespace rs {

namespace {

// t is not clamped here; draw passes a value from 0 to 1.
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Folds the bytes in one by one, xor then multiply, wrapping at 64 bits. Written out because
// std::hash may give other values with another library, and a run must repeat.
uint64_t hashId(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

void ParticleEmitter::reflect(Reflect& r) {
    r("enabled", enabled)("emitting", emitting)("rate", rate)("burst", burst)("lifetime", life)("speed", speed);
    r("direction", direction)("spread", spread)("gravity", gravity)("startColor", startColor)("endColor", endColor);
    r("startSize", startSize)("endSize", endSize)("shape", shape, {"circle", "box", "star"});
    r("maxParticles", maxParticles)("order", order)("seed", seed);
    r.op("play", &ParticleEmitter::play).op("stop", &ParticleEmitter::stop);
}

void ParticleEmitter::onBuilt() {
    // The finite test is needed beside the range test: plus infinity passes v >= lo, and an
    // infinite rate could not be turned into a particle count.
    auto fix = [&](const char* field, float& v, float lo, float fallback) {
        if (std::isfinite(v) && v >= lo) return;
        game().log().warn("entity '" + entity().id() + "': ParticleEmitter." + field + " must be at least " +
                          std::to_string(int(lo)) + "; using " + std::to_string(fallback));
        v = fallback;
    };
    fix("rate", rate, 0, 0);
    fix("lifetime", life, 0, 1);
    fix("speed", speed, 0, 0);
    fix("startSize", startSize, 0, 0.2f);
    fix("endSize", endSize, 0, 0.05f);
    if (burst < 0 || maxParticles < 0) {
        game().log().warn("entity '" + entity().id() + "': ParticleEmitter.burst and maxParticles must not be negative; using 0");
        burst = std::max(burst, 0);
        maxParticles = std::max(maxParticles, 0);
    }
    maxParticles = std::min(maxParticles, 5000);  // a typo must not stall every frame
    // Going through uint32_t gives a negative seed a defined value. The multiplier is odd, so two
    // different seeds never give the same state for one id; seed 0 leaves the hash as it is.
    state_ = hashId(entity().id()) ^ (uint64_t(uint32_t(seed)) * 0x9E3779B97F4A7C15ull);
}

// Starts afresh each time: no fraction is carried over, and an emitter that is already switched on
// gives its burst again.
void ParticleEmitter::onActivated() {
    if (auto* sys = game().system<ParticleSystem>()) sys->add(*this);
    wasEmitting_ = false;
    pending_ = 0;
    if (enabled && emitting) {
        emit(burst);
        wasEmitting_ = true;
    }
}

void ParticleEmitter::onDeactivated() {
    // A hidden effect leaves nothing behind to reappear later.
    particles_.clear();
    if (auto* sys = game().system<ParticleSystem>()) sys->remove(*this);
}

void ParticleEmitter::play() {
    // Read before the flag is set, so play on a running emitter releases nothing. While disabled
    // or inactive only the flag changes, and the burst is left to onActivated or simulate.
    const bool starting = !emitting;
    emitting = true;
    if (starting && enabled && entity().activeInHierarchy()) {
        emit(burst);
        wasEmitting_ = true;
    }
}

// Living particles stay and run out their time. Dropping the owed fraction keeps it out of the
// next start.
void ParticleEmitter::stop() {
    emitting = false;
    wasEmitting_ = false;
    pending_ = 0;
}

// wasEmitting_ is left alone, so switching back on in mid-emission resumes the rate without a
// second burst. Writing the field directly skips the clearing: the particles freeze unseen and
// return later.
void ParticleEmitter::setEnabled(bool e) {
    enabled = e;
    if (!e) particles_.clear();
}

float ParticleEmitter::random01() {
    // SplitMix64: small, fast and the same everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly, so the result is at least 0 and
    // never rounds up to 1.
    return float(z >> 40) / float(1ull << 24);
}

void ParticleEmitter::emit(int count) {
    const Vec2 origin = entity().transform().position().xy();
    // At the cap the rest of the request is dropped, not saved for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // Direction 90 with spread 30 gives angles from 75 to 105 degrees, then converted to
        // radians.
        const float a = (direction + (random01() - 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
        // Speed 2 gives 1.4 to 2.6; the lifetime below varies likewise, from 0.8 to 1.2 of its
        // value.
        const float v = speed * (0.7f + 0.6f * random01());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(a) * v, std::sin(a) * v};
        p.life = life * (0.8f + 0.4f * random01());
        particles_.push_back(p);
    }
}

// Old particles move and expire before new ones are made, so the expired free room under
// maxParticles and the new ones are first drawn at age 0 at the origin.
void ParticleEmitter::simulate(float dt) {
    if (!enabled || !entity().activeInHierarchy()) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting && !wasEmitting_) {
        emit(burst);  // switched on by a field write rather than play()
        wasEmitting_ = true;
    }
    if (!emitting) {
        wasEmitting_ = false;
        return;
    }
    // Carries the fraction between frames. Rate 20 at 0.016 s adds 0.32 a step: the fourth step
    // reaches 1.28, releases one and keeps 0.28. Without it, a low rate would release nothing at
    // all.
    pending_ += rate * dt;
    const int n = int(pending_);
    pending_ -= float(n);
    emit(n);
}

void ParticleEmitter::draw(DrawList& list) const {
    if (!enabled) return;
    for (const Particle& p : particles_) {
        // A lifetime of 0 would divide by zero, so such a particle counts as finished and takes
        // the end size and colour.
        const float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        DrawCommand c;
        c.shape = shape == Shape::Box ? ShapeKind::Box : shape == Shape::Star ? ShapeKind::Star : ShapeKind::Circle;
        c.position = p.position;
        const float s = startSize + (endSize - startSize) * t;
        c.size = {s, s};
        c.color = lerp(startColor, endColor, t);
        c.order = order;
        c.source = this;
        list.add(std::move(c));
    }
}

}  // namespace rs
