#include "menus/ScrollBackground.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

namespace {
constexpr double kFindBallAfter = 0.01;
}

void ScrollBackground::reflect(rs::Reflect& r) { RS_FIELDS(r, speed, target, thistime, initPos); }

void ScrollBackground::onStart() {
    rs::Entity& self = entity();
    initPos = self.transform().localPosition.x;
    const float w = spriteWidth();
    // The second tile: a copy of this entity without this behaviour, so that it never
    // copies itself in turn.
    if (rs::Entity* copy = game().copy(self, &self)) {
        if (auto* again = copy->get<ScrollBackground>()) copy->remove(*again);
        copy->transform().localScale = {1, 1, 1};
        copy->transform().setLocalPosition({w, 0, 0});
    }
    run(DelaySomething1());
}

rs::Sequence ScrollBackground::DelaySomething1() {
    co_await wait(kFindBallAfter);
    findBall();
    thistime = true;
}

// A level's ball is switched on by the level manager, possibly after this has looked:
// it is looked for again every step until found.
void ScrollBackground::findBall() { target.reset(ballLookup_.get(game())); }

void ScrollBackground::onPhysicsStep() {
    if (!thistime) return;
    if (!target) findBall();
    if (!target) return;
    const float v = target->velocity().x;
    slide(-v * speed * game().time().fixedDeltaTime);
    const float w = spriteWidth();
    const float d = initPos - entity().transform().localPosition.x;
    if (v > 0 && d > w) slide(w);
    if (v <= 0 && d < 0) slide(-w);
}

float ScrollBackground::spriteWidth() const {
    const rs::Sprite* s = entity().get<rs::Sprite>();
    return s ? s->boundsSize().x : 0.0f;
}

void ScrollBackground::slide(float dx) {
    rs::Transform& t = entity().transform();
    const float a = t.rotation() * 3.14159265f / 180.0f;
    t.setPosition(t.position() + rs::Vec3{dx * std::cos(a), dx * std::sin(a), 0});
}
