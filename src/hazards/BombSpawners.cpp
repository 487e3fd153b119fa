/*
 * Drops one or two bombs at set points the first time the ball enters the trigger, and in one
 * member also holds two doors in another state until a timer ends.
 */
#include "hazards/BombSpawners.h"

#include "mechanisms/Doors.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"

const rs::Family<BombSpawner> bombSpawners{
    RS_MEMBER(bombintintite, {.pair = false}),
    RS_MEMBER(bombintintite1, {.pair = true}),
    RS_MEMBER(bombintintite2, {.pair = false}),
};

void BombSpawner::reflect(rs::Reflect& r) {
    if (rule_.pair)
        RS_FIELDS(r, bomb1, bomb2, t1, t2);
    else
        RS_FIELDS(r, bomb, t);
}

void BombSpawner::onTriggerEnter(rs::Entity& other) {
    if (fristtime || other.tag() != tags::player) return;
    // Nothing here clears the flag, so a spawner fires once even if a template or spawn point is
    // empty.
    fristtime = true;
    onFire();
    if (rule_.pair) {
        drop(bomb1, t1);
        drop(bomb2, t2);
    } else {
        drop(bomb, t);
    }
}

// Without a template or a spawn point nothing falls.
void BombSpawner::drop(const rs::TemplateRef& what, const rs::Ref<rs::Transform>& where) {
    if (what && where) game().spawn(what, where->position());
}

void bombintintite2::reflect(rs::Reflect& r) {
    RS_FIELDS(r, mydealy);
    BombSpawner::reflect(r);
    RS_FIELDS(r, myopenscript1, myopenscript2);
}

// The doors get 2 at once and 1 after `mydealy` seconds.
void bombintintite2::onFire() {
    setDoors(2);
    run(DelaySomething());
}

rs::Sequence bombintintite2::DelaySomething() {
    co_await wait(mydealy);
    setDoors(1);
}

void bombintintite2::setDoors(int32_t isopen) {
    // Each door is optional: one is still set when the other is empty.
    if (myopenscript1) myopenscript1->isopen = isopen;
    if (myopenscript2) myopenscript2->isopen = isopen;
}
