/*
 * Saves and restores progress at checkpoint flags, reports the level exit and switches on groups
 * of entities. State passes through the store: touching a flag writes its number to
 * checkpointvalue and copies the star count under the flag's own key. After a reload, the flag
 * whose number matches puts the ball and the stars back, while ObjectManger activates its first
 * group only if the value is 0. Both flags run the same code and differ only in their rule rows.
 * Sound and star display go through GameManger, and are skipped if there is none.
 */
#include "play/Checkpoints.h"

#include <algorithm>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/PlayerAnim.h"
#include "play/Tags.h"

namespace {

std::string where(const rs::Component& c) {
    return c.game().scene().path + ": entity '" + c.entity().id() + "': " + c.typeName();
}

}  // namespace

const rs::Family<CheckpointFlag> checkpointFlags{
    RS_MEMBER(myflag, {.value = 1, .starCopyKey = keys::counterc1, .respawnTag = tags::respawn1,
                       .markerTag = tags::reached1, .hideMarkerUpTo = 0, .clearStarsWhenNone = true}),
    RS_MEMBER(myflag1, {.value = 2, .starCopyKey = keys::counterc2, .respawnTag = tags::respawn2,
                        .markerTag = tags::reached2, .hideMarkerUpTo = 1, .clearStarsWhenNone = false}),
};

void CheckpointFlag::reflect(rs::Reflect& r) { r("fristtime", fristtime); }

void CheckpointFlag::onStart() {
    animator_.reset(entity().get<rs::Animator>());
    run(DelaySomething123());
}

// Arms the flag 0.1 s after the start, so an earlier touch is ignored, then brings the scene in
// line with the stored checkpoint.
rs::Sequence CheckpointFlag::DelaySomething123() {
    co_await wait(0.1);
    fristtime = true;
    const int32_t reached = store().get(keys::checkpointvalue);
    // With no checkpoint (0) both flags hide their markers. At 1 only the second flag does, as its
    // limit is 1 and the first one's is 0.
    if (reached >= 0 && reached <= rule_.hideMarkerUpTo) {
        if (rs::Entity* marker = findTagged(rule_.markerTag)) marker->setActive(false);
    }
    if (reached == 0 && rule_.clearStarsWhenNone) store().set(keys::star, 0);
    if (reached == rule_.value) restore();
}

// The level was reloaded after a death past this flag: back to the flag with its stars.
void CheckpointFlag::restore() {
    if (rs::Entity* marker = findTagged(rule_.markerTag)) marker->setActive(true);
    // Stars picked up after the flag are dropped here: with 4 copied at the flag and 6 at death,
    // the count returns to 4.
    store().set(keys::star, store().get(rule_.starCopyKey));
    rs::Entity* ball = findTagged(tags::player);
    rs::Entity* respawn = findTagged(rule_.respawnTag);
    if (ball && respawn) {
        ball->transform().setPosition(respawn->transform().position());
    } else if (ball) {
        game().log().error(where(*this) + ": no active entity tagged \"" + std::string(rule_.respawnTag) +
                           "\" to put the ball back at");
    }
    // The ball keeps player state 0 until DelaySomething8 sets it to 1 after 0.8 s.
    setPlayerState(0);
    setOwnState(1);
    if (GameManger* gm = GameManger::find(game())) gm->playcheckpointsound();
    run(DelaySomething8());
}

rs::Sequence CheckpointFlag::DelaySomething8() {
    if (GameManger* gm = GameManger::find(game())) gm->StarDisplayonly();
    co_await wait(0.8);
    setPlayerState(1);
}

void CheckpointFlag::onTriggerEnter(rs::Entity& other) {
    if (!fristtime || other.tag() != tags::player) return;
    setOwnState(1);
    setPlayerState(0);
    // The copy is taken at the touch, so it holds what restore will need after a later death.
    store().set(rule_.starCopyKey, store().get(keys::star));
    // The last flag touched is the one that restores, since there is one stored value for both.
    store().set(keys::checkpointvalue, rule_.value);
    if (GameManger* gm = GameManger::find(game())) gm->playcheckpointsound();
    run(DelaySomething77());
}

rs::Sequence CheckpointFlag::DelaySomething77() {
    // Disarms the flag, so a second pass does not overwrite the star copy.
    fristtime = false;
    if (GameManger* gm = GameManger::find(game())) gm->StarDisplayonly();
    co_await wait(0.8);
    setPlayerState(1);
}

void CheckpointFlag::setPlayerState(int value) { setPlayerPstate(game(), value); }

void CheckpointFlag::setOwnState(int value) {
    if (animator_) animator_->setInteger(anim::fstate, value);
}

// ---- exit ---------------------------------------------------------------------------

void mylevelcontrol::reflect(rs::Reflect& r) { r("thistime", thistime); }

void mylevelcontrol::onTriggerEnter(rs::Entity& other) {
    // thistime latches on the player's first touch, so re-entering the exit does not complete the
    // level again.
    if (thistime || other.tag() != tags::player) return;
    if (GameManger* gm = GameManger::find(game())) gm->levelcomplete();
    thistime = true;
}

// ---- groups switched on by checkpoint state --------------------------------------------

void ObjectManger::reflect(rs::Reflect& r) {
    r("F1", F1)("F2", F2)("F3", F3);
    r("target1", target1)("target2", target2)("target3", target3);
    r("f1", f1)("f2", f2)("f3", f3);
    r.op("C1Active", &ObjectManger::C1Active);
    r.op("C2Active", &ObjectManger::C2Active);
}

void ObjectManger::onStart() {
    // A count beyond its list is a scene mistake: say so once, then switch on what is there.
    const struct {
        const char* field;
        const char* list;
        int32_t target;
        size_t size;
    } checks[] = {{"target1", "F1", target1, F1.size()},
                  {"target2", "F2", target2, F2.size()},
                  {"target3", "F3", target3, F3.size()}};
    for (const auto& c : checks) {
        // The size is cast to a signed type because a negative target compared with a size_t would
        // turn into a huge number and be reported.
        if (c.target > int32_t(c.size))
            game().log().error(where(*this) + "." + c.field + ": " + std::to_string(c.target) + " is more than the " +
                               std::to_string(c.size) + " entries of " + c.list);
    }
    if (store().get(keys::checkpointvalue) == 0) activateFirst(F1, target1, f1);
}

void ObjectManger::C1Active() { activateFirst(F2, target2, f2); }
void ObjectManger::C2Active() { activateFirst(F3, target3, f3); }

void ObjectManger::activateFirst(std::vector<rs::Ref<rs::Entity>>& list, int32_t target, int32_t& index) {
    // A target of 5 with 3 entries stops at 3, and a negative target switches on nothing.
    const int32_t end = std::min<int32_t>(target, int32_t(list.size()));
    // index refers to the component's own f1, f2 or f3, which therefore ends at the number of
    // entries passed over, empty ones included.
    for (index = 0; index < end; ++index) {
        if (rs::Entity* e = list[size_t(index)].get()) e->setActive(true);
    }
}
