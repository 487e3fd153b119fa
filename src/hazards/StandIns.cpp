#include "hazards/StandIns.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"

void aimovetowardplayer::reflect(rs::Reflect& r) { RS_FIELDS(r, speed); }

void aimovetowardplayer::onStart() {
    body_.reset(entity().get<rs::RigidBody>());
    run(DelaySomething());
}

rs::Sequence aimovetowardplayer::DelaySomething() {
    co_await wait(0.1);
    thistime = true;
    rs::Entity* p = findTagged(tags::player);
    target_.reset(p ? &p->transform() : nullptr);
}

void aimovetowardplayer::onPhysicsStep() {
    if (!thistime || !target_) return;
    rs::Transform& self = entity().transform();
    const float x = self.position().x, px = target_->position().x;
    if (x == px) return;
    const bool right = x < px;
    if (body_) body_->addForce({right ? speed : -speed, 0});
    self.rotate(right ? -0.9f : 0.9f);
}

void open::reflect(rs::Reflect& r) { RS_FIELDS(r, isopen, t1, t2, step); }

void open::onPhysicsStep() {
    const rs::Transform* target = isopen == 1 ? t1.get() : isopen == 2 ? t2.get() : nullptr;
    if (!target) return;
    rs::Transform& self = entity().transform();
    const rs::Vec3 from = self.position(), to = target->position(), d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    self.setPosition(len <= step || len == 0 ? to : from + d * (step / len));
}
