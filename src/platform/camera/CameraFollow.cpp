/*
 * Moves a camera's entity toward a tagged target with a spring, within bounds. Activation
 * registers the component with the CameraSystem, which then calls follow; the spring's velocity
 * carries over from one step to the next and is dropped on deactivation or disabling, so following
 * starts again from rest.
 */
#include "platform/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraSystem.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

namespace {

// A critically damped spring toward `target` (the well-known SmoothDamp), never overshooting.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (smoothTime <= 0) {
        velocity = 0;
        return target;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it. From rest, a gap of 1 with smoothTime 0.15 and dt
    // 1/60 gives x 0.222 and decay 0.80: the first step covers about 0.02 and leaves a velocity
    // near 2.4.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target, from either side; it then lands there and stops.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float clampTo(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

void CameraFollow::reflect(Reflect& r) {
    r("enabled", enabled)("targetTag", targetTag)("smoothTime", smoothTime)("offset", offset);
    r("boundsMin", boundsMin)("boundsMax", boundsMax);
}

void CameraFollow::onBuilt() {
    if (boundsMin.x > boundsMax.x || boundsMin.y > boundsMax.y) {
        game().log().warn("entity '" + entity().id() + "': CameraFollow.boundsMin lies beyond boundsMax; using them swapped");
        // Sorted per axis, so an axis already in order keeps its values. Unsorted bounds would pin
        // the camera, as clampTo returns hi whenever lo is above it.
        const Vec2 lo{std::min(boundsMin.x, boundsMax.x), std::min(boundsMin.y, boundsMax.y)};
        const Vec2 hi{std::max(boundsMin.x, boundsMax.x), std::max(boundsMin.y, boundsMax.y)};
        boundsMin = lo;
        boundsMax = hi;
    }
    // Catches NaN as well as negative times; 0 makes smoothDamp jump to the target.
    if (!(smoothTime >= 0)) smoothTime = 0;
}

void CameraFollow::onActivated() {
    if (auto* sys = game().system<CameraSystem>()) sys->add(*this);
}

void CameraFollow::onDeactivated() { velocity_ = {}; }

void CameraFollow::setEnabled(bool e) {
    if (!e) velocity_ = {};
    enabled = e;
}

void CameraFollow::follow(float dt) {
    if (!enabled || dt <= 0 || !entity().activeInHierarchy()) return;
    Entity* target = game().findTagged(targetTag);
    if (!target) return;
    Transform& t = entity().transform();
    const Vec3 here = t.position();
    const Vec2 goal = target->transform().position().xy() + offset;
    const Vec2 aim{clampTo(goal.x, boundsMin.x, boundsMax.x), clampTo(goal.y, boundsMin.y, boundsMax.y)};
    Vec2 next{smoothDamp(here.x, aim.x, velocity_.x, smoothTime, dt), smoothDamp(here.y, aim.y, velocity_.y, smoothTime, dt)};
    // The aim is already within bounds; this matters when the camera itself starts outside them,
    // and brings it to the edge at once.
    next = {clampTo(next.x, boundsMin.x, boundsMax.x), clampTo(next.y, boundsMin.y, boundsMax.y)};
    if (next.x != here.x || next.y != here.y) t.setPosition({next.x, next.y, here.z});
}

}  // namespace rs
