/*
 * Gives walking zombies a second duty at their death: setting free the boss that halted for them.
 */
#include "enemies/BossMinions.h"

#include "bosses/HaltingBosses.h"
#include "platform/core/Reflect.h"

namespace {
constexpr double kFindBallAfter = 0.2;
}  // namespace

const rs::Family<BossMinion> bossMinions{
    RS_MEMBER(level3zombie, {.driveFlagsVisible = true, .findPlayerAfter = kFindBallAfter}),
    RS_MEMBER(spikezombiescript, {.findPlayerAfter = kFindBallAfter}),
};

void BossMinion::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, boss3, left, right, antiground, heart);
}

void BossMinion::onStomp() {
    WalkingZombie::onStomp();
    if (heart) heart->setActive(false);
}

void BossMinion::finishDeath() {
    // Comes before the base class ends the death, so the boss is released first.
    releaseBoss();
    WalkingZombie::finishDeath();
}

void BossMinion::releaseBoss() {
    // Each reference is checked separately, so a minion without a boss still switches its markers.
    if (boss3) boss3->restartFromHalt();
    if (left) left->setActive(true);
    if (right) right->setActive(true);
    if (antiground) antiground->setActive(false);
}
