/*
 * Moves the chasers, which share one class and differ by their row in a table. The row picks the
 * drive: either a lookup of the ball after 0.1 s, followed by a sideways push toward it in each
 * physics step, or an upward push every 2 s that needs no ball.
 */
#include "bosses/RollingChasers.h"

#include "platform/core/Reflect.h"
#include "play/Tags.h"

namespace {
constexpr float kRollDegrees = 0.9f;  // per chase step, clockwise going right
constexpr double kFindAfter = 0.1;
constexpr double kPulseEvery = 2.0;
}  // namespace

const rs::Family<RollingChaser> rollingChasers{
    RS_MEMBER(aimovetowardplayer, {}),
    RS_MEMBER(aimovetowardplayer1, {.foundFlag = "mybool", .flagBeforeLookup = false}),
    RS_MEMBER(aimovetowardplayer2, {.drive = ChaserRow::Drive::UpwardPulse, .foundFlag = nullptr}),
};

void RollingChaser::reflect(rs::Reflect& r) {
    // Both drives read the scene's "speed", but into different fields. The pulse row returns early
    // because it has no name for the found flag.
    if (row_.drive == ChaserRow::Drive::UpwardPulse) {
        r("speed", pulseSpeed);
        return;
    }
    r("speed", speed)(row_.foundFlag, found);
}

void aimovetowardplayer1::reflect(rs::Reflect& r) {
    RollingChaser::reflect(r);
    RS_OPS(r, myfallow);
}

void RollingChaser::onStart() {
    body_.reset(entity().get<rs::RigidBody>());
    run(row_.drive == ChaserRow::Drive::UpwardPulse ? DelaySomething2() : DelaySomething1());
}

rs::Sequence RollingChaser::DelaySomething1() {
    co_await wait(kFindAfter);
    if (row_.flagBeforeLookup) found = true;
    // The ball is looked up just once. `found` is raised even when there is none, so `chaseStep`
    // must test the transform as well.
    rs::Entity* p = findTagged(tags::player);
    player_.reset(p);
    playerTransform_.reset(p ? &p->transform() : nullptr);
    if (!row_.flagBeforeLookup) found = true;
}

rs::Sequence RollingChaser::DelaySomething2() {
    for (;;) {
        co_await wait(kPulseEvery);
        if (body_) body_->addForce({0, float(pulseSpeed)});
    }
}

void RollingChaser::onPhysicsStep() {
    if (row_.drive == ChaserRow::Drive::TowardBall) chaseStep();
}

void RollingChaser::chaseStep() {
    if (!found || !playerTransform_) return;
    rs::Transform& self = entity().transform();
    const float x = self.position().x;
    const float px = playerTransform_->position().x;
    // Level with the ball there is no side to choose, so it neither pushes nor turns. At x = 3
    // with the ball at 5 it pushes by +speed and turns by -0.9 degrees.
    if (x == px) return;
    const bool ballToTheRight = x < px;
    if (body_) body_->addForce({ballToTheRight ? speed : -speed, 0});
    self.rotate(ballToTheRight ? -kRollDegrees : kRollDegrees);
}
