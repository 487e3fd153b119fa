/*
 * Compares a stored hit count with the row's number on each physics step and, on a match, starts
 * the removal of the hand.
 */
#include "bosses/BossHands.h"

#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"

namespace {
constexpr double kRemoveAfter = 1.0;
}  // namespace

const rs::Family<BossHand> bossHands{
    RS_MEMBER(handdestroy, {.atHit = 3, .handField = "fhand"}),
    RS_MEMBER(handdestroy1, {.atHit = 5, .handField = "shand"}),
};

void BossHand::reflect(rs::Reflect& r) { r(rule_.handField, hand); }

void BossHand::onStart() {
    amin.reset(entity().get<rs::Animator>());
    store().set(keys::zhcounter, 0);
}

void BossHand::onPhysicsStep() {
    // The match is exact: the count has to stand at 3 (or 5) during a physics step for that hand
    // to go.
    if (going_ || store().get(keys::zhcounter) != rule_.atHit) return;
    going_ = true;
    if (amin) amin->setInteger(anim::hand, 1);
    run(DelaySomething());
}

rs::Sequence BossHand::DelaySomething() {
    co_await wait(kRemoveAfter);
    destroyEntity(hand.get());
}
