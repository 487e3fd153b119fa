/*
 * Runs five kinds of rolling hazard from one class whose branches read a table row, not the kind.
 * onStart looks up the components and starts at most one timed sequence, which ends by destroying
 * the entity. The warm-up sequence sets thistime and a zombie's contact sets ishit; each physics
 * step asks rolling() before it moves anything. Killing is separate: contact with the player
 * consults the kills column, not whether the hazard is rolling.
 */
#include "triggers/RollingHazards.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/GameManger.h"
#include "play/Tags.h"

using Rolls = HazardRule::Rolls;
using Kills = HazardRule::Kills;
using Ends = HazardRule::Ends;

const rs::Family<RollingHazard> rollingHazards{
    RS_MEMBER(desit, {.rolls = Rolls::AfterWarmUp, .kills = Kills::Always, .ends = Ends::FadingOut, .grows = true}),
    RS_MEMBER(desit1, {.rolls = Rolls::OnceAZombieHits, .kills = Kills::FirstTimeOnly, .ends = Ends::AfterLifetime}),
    RS_MEMBER(desit2, {.rolls = Rolls::Never, .kills = Kills::Always, .ends = Ends::Never}),
    RS_MEMBER(desit3, {.rolls = Rolls::AfterWarmUp, .kills = Kills::Always, .ends = Ends::FadingOut}),
    RS_MEMBER(desit4, {.rolls = Rolls::AtOnce, .kills = Kills::Never, .ends = Ends::AfterLifetime}),
};

namespace {
constexpr double kWarmUp = 1.0;     // seconds before a fading hazard rolls
constexpr double kFadeTime = 1.5;   // seconds from the fade to the end
constexpr float kTurnPerStep = 1.4f;  // degrees
}

void RollingHazard::reflect(rs::Reflect& r) {
    RS_FIELDS(r, speed, isleft);
    // Each group of fields appears only for rows that use it. fristtime depends on the rolls
    // column although the kills column reads it; that works because desit1 alone has both values.
    if (rule_.ends != Ends::Never) RS_FIELDS(r, mydealy);
    if (rule_.rolls == Rolls::AfterWarmUp) RS_FIELDS(r, thistime);
    if (rule_.rolls == Rolls::OnceAZombieHits) RS_FIELDS(r, ishit, fristtime);
    if (rule_.grows) RS_FIELDS(r, mMaxScale, mScaleSpeed, currentScaleSpeed);
}

void RollingHazard::onStart() {
    rs::Entity& self = entity();
    body_.reset(self.get<rs::RigidBody>());
    circle_.reset(self.get<rs::CircleCollider>());
    source_.reset(self.get<rs::AudioSource>());
    if (rule_.ends == Ends::FadingOut) myfade.reset(self.get<fadeoutin>());
    // grow flips signs in this working copy, so mScaleSpeed keeps its configured rate.
    currentScaleSpeed = mScaleSpeed;
    // A hazard waiting for its knock is silent until then.
    if (rule_.rolls == Rolls::OnceAZombieHits && source_) source_->setEnabled(false);
    if (rule_.ends == Ends::FadingOut) run(DelaySomething1());
    if (rule_.ends == Ends::AfterLifetime) run(DelaySomething2());
}

// With mydealy 2 the hazard rolls from 1 s, fades from 3 s and is destroyed at 4.5 s; a negative
// mydealy counts as 0. thistime stays true, so it keeps moving through the fade, with its circle
// switched off.
rs::Sequence RollingHazard::DelaySomething1() {
    co_await wait(kWarmUp);
    thistime = true;
    co_await wait(std::max(mydealy, 0.0f));
    if (myfade) myfade->setEnabled(true);
    if (circle_) circle_->setEnabled(false);
    co_await wait(kFadeTime);
    destroyEntity(&entity());
}

rs::Sequence RollingHazard::DelaySomething2() {
    co_await wait(std::max(mydealy, 0.0f));
    destroyEntity(&entity());
}

bool RollingHazard::rolling() const {
    switch (rule_.rolls) {
        case Rolls::AfterWarmUp: return thistime;
        case Rolls::OnceAZombieHits: return ishit;
        case Rolls::Never: return false;
        case Rolls::AtOnce: return true;
    }
    return false;
}

// Each axis turns back once it has reached its largest scale; nothing stops it
// shrinking past zero (the physics leaves a shape of no size out).
void RollingHazard::grow(float dt) {
    rs::Vec3& scale = entity().transform().localScale;
    float* s[] = {&scale.x, &scale.y, &scale.z};
    const float maxima[] = {mMaxScale.x, mMaxScale.y, mMaxScale.z};
    float* v[] = {&currentScaleSpeed.x, &currentScaleSpeed.y, &currentScaleSpeed.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The test precedes the move, so an axis can overshoot by one step: with maximum 2, speed
        // 1 and dt 0.02, 1.99 becomes 2.01, then the sign flips and it returns to 1.99.
        if (*s[axis] >= maxima[axis]) *v[axis] = -*v[axis];
        *s[axis] += *v[axis] * dt;
    }
}

void RollingHazard::onPhysicsStep() {
    if (!rolling()) return;
    if (rule_.grows) grow(game().time().fixedDeltaTime);
    if (body_) body_->setVelocity({isleft ? -speed : speed, 0});
    // The angle is per step, scaled by neither speed nor dt, so a different fixed step changes the
    // spin per second.
    entity().transform().rotate(isleft ? kTurnPerStep : -kTurnPerStep);
}

void RollingHazard::onCollisionEnter(rs::Entity& other) {
    if (rule_.rolls == Rolls::OnceAZombieHits && !ishit && other.tag() == tags::zombie) {
        if (body_) body_->setKinematic(false);
        if (source_) source_->setEnabled(true);
        ishit = true;
    }
    if (other.tag() != tags::player || rule_.kills == Kills::Never) return;
    if (rule_.kills == Kills::FirstTimeOnly) {
        if (fristtime) return;
        // Set before the lookup, so the one kill is spent even if no GameManger is found.
        fristtime = true;
    }
    if (GameManger* gm = GameManger::find(game())) gm->Die();
}
