#include "player/playerparent.h"

#include "play/Tags.h"

void playerparent::onStart() { run(DelaySomething2()); }

rs::Sequence playerparent::DelaySomething2() {
    co_await wait(1.0);
    take(findTagged(tags::player));
}

void playerparent::take(rs::Entity* ball) {
    p.reset(ball);
    pt.reset(ball ? &ball->transform() : nullptr);
}

void playerparent::onCollisionEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    // A ball that lands here before the search has run is the ball all the same.
    if (!pt) take(&other);
    if (rs::Transform* t = pt.get()) t->setParent(&entity().transform(), true);
}

void playerparent::onCollisionExit(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    if (rs::Transform* t = pt.get()) t->setParent(nullptr, true);
}

void playerparent::onDisable() {
    // A platform switched off must not take the riding ball out of play with it.
    if (entity().activeInHierarchy()) return;
    if (rs::Transform* t = pt.get(); t && t->parent() == &entity().transform()) t->setParent(nullptr, true);
}
