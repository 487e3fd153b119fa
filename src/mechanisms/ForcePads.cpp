#include "mechanisms/ForcePads.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Reflect.h"
#include "play/Tags.h"

namespace {
using Body = PadRule::Body;
using Contact = PadRule::Contact;
}  // namespace

const rs::Family<ForcePad> forcePads{
    RS_MEMBER(addforceonplayer, {}),
    RS_MEMBER(addforceangle, {}),
    RS_MEMBER(addforceonbomb, {.byPlayer = false, .body = Body::Named, .grows = false, .playerField = nullptr}),
    RS_MEMBER(addforceonplayer1, {.body = Body::Named, .grows = false, .look = nullptr, .soundField = nullptr,
                                  .sourceField = nullptr, .playerField = nullptr}),
    RS_MEMBER(addforceonplayer2, {.contact = Contact::Trigger, .byBomb = false, .body = Body::FoundAfterHalfSecond,
                                  .grows = false, .look = anim::redup, .soundField = "myclip", .sourceField = "mysoures",
                                  .playerField = "p"}),
    RS_MEMBER(addforceonplayer3, {.contact = Contact::Trigger, .byBomb = false, .body = Body::FoundAfterHalfSecond,
                                  .grows = false, .look = anim::blueup, .soundField = "myclip", .sourceField = "mysoures",
                                  .playerField = "p"}),
};

void ForcePad::reflect(rs::Reflect& r) {
    if (rule_.soundField) r(rule_.soundField, sound)(rule_.sourceField, source);
    r("m_Body2D", m_Body2D);
    if (rule_.playerField) r(rule_.playerField, player);
    if (rule_.look) r("amin", amin);
    r("x", x)("y", y);
    if (rule_.grows) r("newx", newx)("newy", newy)("Ix", Ix)("Iy", Iy);
}

void ForcePad::onStart() {
    newx = x;
    newy = y;
    amin.reset(entity().get<rs::Animator>());
    source.reset(entity().get<rs::AudioSource>());
    switch (rule_.body) {
        case Body::FoundAfter1s: run(DelaySomething123()); break;
        case Body::FoundAfterHalfSecond: run(DelaySomething2()); break;
        case Body::Named: break;
    }
}

rs::Sequence ForcePad::DelaySomething123() {
    co_await wait(1.0);
    takePlayer();
}

rs::Sequence ForcePad::DelaySomething2() {
    co_await wait(0.5);
    takePlayer();
}

void ForcePad::takePlayer() {
    rs::Entity* ball = findTagged(tags::player);
    player.reset(ball);
    m_Body2D.reset(ball ? ball->get<rs::RigidBody>() : nullptr);
}

void ForcePad::onCollisionEnter(rs::Entity& other) {
    if (rule_.contact == Contact::Collision) press(other);
}

void ForcePad::onTriggerEnter(rs::Entity& other) {
    if (rule_.contact == Contact::Trigger) press(other);
}

// The ball and a bomb each press it on their own; a bomb landing on a pad pushes
// the body the pad pushes, wherever that is.
void ForcePad::press(rs::Entity& other) {
    const std::string& tag = other.tag();
    if (!(rule_.byPlayer && tag == tags::player) && !(rule_.byBomb && tag == tags::bomb)) return;
    if (rule_.look && amin) amin->setInteger(rule_.look, 1);
    if (rule_.soundField && source) source->playOneShot(sound);
    run(DelaySomething1());
}

// Presses within 0.2 s of each other push with the same force, and each raises the next.
rs::Sequence ForcePad::DelaySomething1() {
    if (rule_.grows) {
        newx += Ix;
        newy += Iy;
    }
    // Before the ball is known there is no body: the pad still shows, sounds and grows.
    if (rs::RigidBody* body = pushed()) body->addForce(pushForce());
    co_await wait(0.2);
    if (rule_.grows) {
        x = newx;
        y = newy;
    }
    if (rule_.look && amin) amin->setInteger(rule_.look, 0);
}

rs::RigidBody* ForcePad::pushed() const {
    if (rule_.body != Body::Named || m_Body2D) return m_Body2D.get();
    // No body named, or the named one is gone (a character the level manager removed): the ball in play.
    rs::Entity* ball = findTagged(tags::player);
    return ball ? ball->get<rs::RigidBody>() : nullptr;
}

void addforceangle::reflect(rs::Reflect& r) {
    ForcePad::reflect(r);
    r("t", t)("angle", angle);
}

void addforceangle::onStart() {
    ForcePad::onStart();
    t.reset(&entity().transform());
    angle = t->rotation();
}

void addforceangle::onPhysicsStep() {
    if (t) angle = t->rotation();
}

rs::Vec2 addforceangle::pushForce() const {
    const float radians = (t ? t->rotation() : entity().transform().rotation()) * std::numbers::pi_v<float> / 180.0f;
    return {-std::sin(radians) * y, std::cos(radians) * y};
}
