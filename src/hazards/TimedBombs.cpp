/*
 * Takes the timed bombs through one coroutine, steered by the row each class has in the table.
 * Start, the ball's entry or a member's own flag calls light(), which begins a run; the run waits
 * out the fuse if there is one, turns on the push field, blasts, holds, then calls onBurnedOut()
 * and removes the entity. References that are empty are skipped, so a bomb needs only the parts it
 * uses.
 */
#include "hazards/TimedBombs.h"

#include "hazards/BossBomb.h"

#include "bosses/RollingChasers.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "play/Tags.h"

namespace {
using Lit = BombRule::Lit;
constexpr double preBlast = 0.1;  // the push field's head start on the blast
constexpr float blastMass = 1000;
}  // namespace

// Fields a row leaves out keep the BombRule defaults, so `{}` is a bomb lit by the ball, with
// fuse, push field and chaser.
const rs::Family<TimedBomb> timedBombs{
    RS_MEMBER(forsmallbomb, {}),
    RS_MEMBER(forsmallbomb1, {.lit = Lit::OnStart, .push = false, .chases = false}),
    RS_MEMBER(forsmallbomb2, {.lit = Lit::EveryEntry, .fuse = false, .chases = false}),
    RS_MEMBER(forsmallbomb3, {.lit = Lit::OnStart, .chases = false, .circle = true, .blastHold = 0.8, .silentTail = 0.2}),
    RS_MEMBER(forsmallbomb4, {.lit = Lit::OnStart, .chases = false}),
    RS_MEMBER(expscript, {.pieces = true}),
    RS_MEMBER(expscript1, {.lit = Lit::OnStart, .chases = false, .pieces = true}),
    RS_MEMBER(forboss4bomb, {.lit = Lit::OnStart, .chases = false, .circle = true, .blastHold = 0.8, .silentTail = 0.2}),
};

void TimedBomb::reflect(rs::Reflect& r) {
    if (rule_.fuse) RS_FIELDS(r, mydealy, timer);
    RS_FIELDS(r, exp, o1, o2, o3, o5, o6);
    if (rule_.chases) RS_FIELDS(r, ai, clockdown);
    if (rule_.pieces) RS_FIELDS(r, b1, b2, b3, b4, b5, b6, t1, t2, t3, t4, t5, t6);
    if (rule_.circle) RS_FIELDS(r, bcircule);
}

void TimedBomb::onStart() {
    rs::Entity& self = entity();
    if (rule_.push) myeffector.reset(self.get<rs::RadialPush>());
    mybody.reset(self.get<rs::RigidBody>());
    myrender.reset(self.get<rs::Sprite>());
    mysoure.reset(self.get<rs::AudioSource>());
    if (rule_.lit == Lit::OnStart) light();
}

void TimedBomb::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    switch (rule_.lit) {
        case Lit::ByPlayer:
            // The run sets `thistime` as its fuse begins, so later entries neither restart the
            // fuse nor start a second run.
            if (thistime) return;
            startChase();
            light();
            break;
        case Lit::EveryEntry: light(); break;
        case Lit::OnStart: break;
    }
}

void TimedBomb::startChase() {
    // Reached only from the ByPlayer case: `chases` has no effect in a row with another `lit`.
    if (!rule_.chases) return;
    if (ai) ai->setEnabled(true);
    if (rs::Animator* countdown = clockdown ? clockdown->get<rs::Animator>() : nullptr) countdown->setEnabled(true);
}

rs::Sequence TimedBomb::DelaySomething2() {
    onLit();
    if (rule_.fuse) {
        thistime = true;
        if (mysoure) mysoure->playOneShot(timer);
        co_await wait(mydealy);
    }
    // Pre-blast: the field throws what is near; the blast pieces turn solid.
    enablePush();
    if (rule_.pieces) spawnPieces();
    for (rs::Entity* piece : {o5.get(), o6.get()}) {
        if (!piece) continue;
        if (rs::RigidBody* body = piece->get<rs::RigidBody>()) body->setKinematic(true);
        if (rs::CircleCollider* shape = piece->get<rs::CircleCollider>()) shape->setEnabled(true);
    }
    // With `mydealy` 2 and the forsmallbomb3 row, the pre-blast comes at 2 s, the blast at 2.1 s,
    // silence at 2.9 s and removal at 3.1 s.
    co_await wait(preBlast);
    blast();
    co_await wait(rule_.blastHold);
    if (rule_.silentTail > 0) {
        if (mysoure) mysoure->volume = 0;
        co_await wait(rule_.silentTail);
    }
    // The hook must come before the removal, while the member and its references are still there
    // to act on.
    onBurnedOut();
    destroyEntity(&entity());
}

void TimedBomb::enablePush() {
    if (myeffector) myeffector->setEnabled(true);
}

void TimedBomb::spawnPieces() {
    const rs::TemplateRef* pieces[] = {&b1, &b2, &b3, &b4, &b5, &b6};
    const rs::Ref<rs::Transform>* points[] = {&t1, &t2, &t3, &t4, &t5, &t6};
    for (int k = 0; k < 6; ++k)
        if (*pieces[k] && *points[k]) game().spawn(*pieces[k], (*points[k])->position());
}

void TimedBomb::blast() {
    // The bomb is only hidden and taken out of the simulation here; its entity has to last until
    // the run ends, as its own audio source still plays `exp`.
    if (o1) o1->setActive(false);
    if (o2) o2->setActive(false);
    if (myrender) myrender->setEnabled(false);
    if (mybody) {
        mybody->setKinematic(true);
        mybody->setSimulated(false);
        mybody->setMass(blastMass);
    }
    if (o3) o3->setActive(true);
    // Enabled again, as the blast's own push; the world holds back a field whose body left the simulation.
    enablePush();
    if (mysoure) mysoure->playOneShot(exp);
    if (bcircule) bcircule->setActive(true);
}

void forsmallbomb2::reflect(rs::Reflect& r) {
    TimedBomb::reflect(r);
    RS_FIELDS(r, ftime, stime);
}

void forsmallbomb2::onPhysicsStep() {
    // onLit() sets `ftime` when a run begins, so a `stime` that stays set does not start a run
    // every step. A run begun by the ball's entry blocks this path too.
    if (!ftime && stime) light();
}
