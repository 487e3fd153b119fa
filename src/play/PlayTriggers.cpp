/*
 * Turns contacts, triggers and short timers into deaths, spawns, state changes and removals. The
 * killers share KillTrigger::contact, which reports a touch by the player to the level manager and
 * then passes the same entity to otherContact, where a type adds its own reaction to other tags.
 * The killTriggers table sets whether a killer reports just once. The remaining behaviours work
 * separately, some of them through sequences that wait before destroying their entity. The colour
 * fight's count and the chosen character go through the progress store.
 */
#include "play/PlayTriggers.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/store/ProgressStore.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/PlayerAnim.h"
#include "play/Tags.h"

// ---- killers --------------------------------------------------------------------------

const rs::Family<KillTrigger> killTriggers{
    RS_MEMBER(tirgger, {.onCollision = true, .once = true}),
    RS_MEMBER(tirgger1, {.onCollision = true, .once = true}),
    RS_MEMBER(tirgger2, {.onCollision = true, .once = true}),
    RS_MEMBER(tirgger4, {.onCollision = true, .once = true}),
    RS_MEMBER(tnew, {.onCollision = false, .once = true}),
    RS_MEMBER(DPE, {.onCollision = false, .once = false}),
};

void KillTrigger::reflect(rs::Reflect& r) { r("firsttime", firsttime); }

void KillTrigger::kill() {
    // Looks the manager up at each kill instead of keeping a reference; with none found, the
    // contact has no effect on the level.
    if (GameManger* gm = GameManger::find(game())) gm->Die();
}

void KillTrigger::contact(rs::Entity& other) {
    // With once set, firsttime blocks every report after the first; DPE has it unset and reports
    // each player contact.
    if (other.tag() == tags::player && !(rule_.once && firsttime)) {
        kill();
        firsttime = true;
    }
    // Runs after the player check and for the player too, so an override sees firsttime as already
    // updated.
    otherContact(other);
}

// One flag serves both: once it has killed, the fire circle no longer removes it.
void tirgger1::otherContact(rs::Entity& other) {
    if (other.tag() == tags::fireCircle && !firsttime) {
        destroyEntity(&entity());
        firsttime = true;
    }
}

void tirgger2::otherContact(rs::Entity& other) {
    if (other.tag() == tags::blastCircle) destroyEntity(&entity());
}

void tirgger4::reflect(rs::Reflect& r) {
    KillTrigger::reflect(r);
    r("heart", heart)("nextObject", nextObject)("thisobject", thisobject)("Tag", Tag);
}

// Each completion counts one hit of the colour fight, which ends at six. An empty
// Tag matches nothing: untagged ground and walls must not complete it.
void tirgger4::otherContact(rs::Entity& other) {
    if (Tag.empty() || other.tag() != Tag) return;
    if (nextObject) nextObject->setActive(true);
    // A stored count of 5 becomes 6 here; the count lives in the store because several of these
    // objects add to it.
    store().set(keys::colorboss, store().get(keys::colorboss) + 1);
    destroyEntity(heart.get());
    destroyEntity(thisobject.get());
}

// Its lifetime starts with the entity: it removes itself after four seconds whether or not it has
// killed.
void tnew::onStart() { run(DelaySomething1()); }

rs::Sequence tnew::DelaySomething1() {
    co_await wait(4.0);
    destroyEntity(&entity());
}

// ---- other triggers -----------------------------------------------------------------------

void tirgger3::reflect(rs::Reflect& r) { r("F2", F2)("firsttime", firsttime); }

void tirgger3::contact(rs::Entity& other) {
    if (other.tag() == tags::blastCircle) run(DelaySomething1());
}

rs::Sequence tirgger3::DelaySomething1() {
    // F2 appears half a second before this entity goes, so the two overlap briefly.
    if (F2) F2->setActive(true);
    co_await wait(0.5);
    destroyEntity(&entity());
}

const rs::Family<PlayerStateTrigger> playerStateTriggers{
    RS_MEMBER(w1, {.pstate = 4}),
    RS_MEMBER(w2, {.pstate = 5}),
};

void PlayerStateTrigger::onTriggerEnter(rs::Entity& other) {
    // The family row picks the state: touching w1 sets 4, touching w2 sets 5.
    if (other.tag() == tags::player) setPlayerPstate(game(), row_.pstate);
}

void insprf::reflect(rs::Reflect& r) { r("insobject", insobject)("fristtime", fristtime); }

// Overrides whatever the scene set in the field, so each start allows one spawn; onTriggerEnter
// then clears the flag.
void insprf::onStart() { fristtime = true; }

void insprf::onTriggerEnter(rs::Entity& other) {
    if (!fristtime || other.tag() != tags::player) return;
    game().spawnAsPlaced(insobject);
    fristtime = false;
}

void prefins::reflect(rs::Reflect& r) { r("level1", level1); }

void prefins::onStart() {
    // A missing resource is logged by the lookup; nothing is spawned then.
    level1.reset(game().spawnAsPlaced(game().resource("level1")));
}

void destroyfallowblock::reflect(rs::Reflect& r) { r("destroyit", destroyit); }

void destroyfallowblock::onTriggerEnter(rs::Entity& other) {
    // Removes the entity named in destroyit, which need not be the one carrying this trigger.
    if (other.tag() == tags::threeLife) destroyEntity(destroyit.get());
}

void lestineffect::reflect(rs::Reflect& r) { r("mylisten", mylisten); }

void lestineffect::onStart() {
    // Off from the start until the player enters; nothing here switches it off again afterwards.
    if (mylisten) mylisten->setActive(false);
}

void lestineffect::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::player && mylisten) mylisten->setActive(true);
}

void spcontroller::onStart() {
    effect_.reset(entity().get<rs::ParticleEmitter>());
    run(DelaySomething1());
}

rs::Sequence spcontroller::DelaySomething1() {
    co_await wait(0.8);
    // The emitter is stopped before its entity is destroyed, 0.8 seconds after the start.
    if (effect_) effect_->stop();
    destroyEntity(&entity());
}

void boss36::reflect(rs::Reflect& r) { r("selection", selection)("player1", player1); }

// A selection outside 1..6 (a fresh store) plays the first character, as the level manager does.
void boss36::onStart() {
    selection = store().get(keys::selection);
    // The correction stays in this field and is not written back: a stored 0 acts as 1 and
    // activates player1, while 2 to 6 activate nothing here.
    if (selection < 1 || selection > 6) selection = 1;
    if (selection == 1 && player1) player1->setActive(true);
}
