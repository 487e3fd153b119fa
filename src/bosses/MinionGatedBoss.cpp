#include "bosses/MinionGatedBoss.h"

#include <array>
#include <string>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/Tags.h"
#include "player/CatControl.h"

namespace {

constexpr float kRollDegrees = 0.9f;

// The boss's death: "boss1" 1, the sound, the stomp report, and gone a second later
// with `wayblock` (no collision step: the boss stays on its floor while it dies).
const ZombieTraits kBossTraits{
    .drive = ZombieTraits::Drive::None,  // its own drive, scaled by `stopit`
    .rolls = true,
    .startAspeed = std::nullopt,
    .markerLook = ZombieTraits::MarkerLook::None,
    .findPlayerAfter = 0.3,
    .bounce = {0, 3550},
    .sidePush = lightSidePush,
    .deathParam = anim::boss1,
    .deathValue = 1,
    .blastField = nullptr,
    .shape = ZombieTraits::Shape::None,
    .collisionOffAfter = 1.0,
};

const ZombieTraits kMinionTraits{
    .rolls = true,
    .startAspeed = std::nullopt,
    .markerLook = ZombieTraits::MarkerLook::None,
    .findPlayerAfter = 0.5,
    .bounce = {0, 3550},
    .sidePush = lightSidePush,
    .deathParam = anim::zstate,
    .deathValue = 1,
    .blastField = nullptr,
    .shape = ZombieTraits::Shape::Polygon,
    .diesInTimerCircle = true,
};

}  // namespace

// ---- the boss ------------------------------------------------------------------------------

bossno1::bossno1() : WalkingZombie(kBossTraits) {}

void bossno1::reflect(rs::Reflect& r) {
    RS_FIELDS(r, mydes, mu, mn, moveforce, stopit, orgzom, wayblock, lag1, lag2, lag3, lag4, lag5, lag6, z1, z2, z3,
              z4, z5, z6, f1, f2, f3, f4, f5, f6, f7);
    RS_OPS(r, destroy);
}

void bossno1::onSetUp() {
    stopit = 1;
    store().set(keys::lagcounternew, 0);
}

// A guarded boss keeps its drive flags and stands still; it rolls on the way it went.
void bossno1::onPhysicsStep() {
    if (stopit != 0) guarding_ = false;
    if (guarding_ && !awaited_ && !dying()) stopit = 1;
    const float scale = float(stopit);
    rs::RigidBody* body = mybody.get();
    if (mu) {
        if (body) body->addForce({moveforce * scale, 0});
        if (zombietrans) zombietrans->rotate(-kRollDegrees * scale);
    }
    if (mn) {
        if (body) body->addForce({-moveforce * scale, 0});
        if (zombietrans) zombietrans->rotate(kRollDegrees * scale);
    }
}

void bossno1::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::timerCircle) {
        destroy();
        return;
    }
    WalkingZombie::onTriggerEnter(other);
}

// One death: a second circle or a stomp during it finds the boss dying already.
void bossno1::destroy() {
    if (dying()) return;
    WalkingZombie::destroy();
}

void bossno1::onPlayerContact() {
    if (dying()) return;  // the last hit is in; landing on the falling boss costs nothing
    CatControl* ball = mycontroller.get();
    if (!ball) return;
    if (ball->istouchingground) {
        WalkingZombie::onPlayerContact();  // the side push and OnZombiePush
        return;
    }
    if (stopit == 0) {
        if (playerbody) playerbody->addForce(traits().bounce);
        if (GameManger* gm = GameManger::find(game())) gm->OnZombiePush1();
        return;
    }
    if (stopit == 1) hit();
}

void bossno1::hit() {
    if (playerbody) playerbody->addForce(traits().bounce);
    if (mysoure) mysoure->playOneShot(mydes);
    const int32_t k = store().get(keys::lagcounternew) + 1;
    store().set(keys::lagcounternew, k);
    if (k < 1 || k > kHits) return;
    if (rs::Ref<rs::Entity>& shown = icon(k)) shown->setActive(false);
    if (k == kHits) {
        stopit = 0;
        destroy();
        return;
    }
    if (BossGate* g = gate(k)) g->destroyit = 1;
    rs::Ref<rs::Entity>& guard = minion(k);
    if (!guard) {
        // Frozen with no minion to free it, the fight would stall: it rolls on instead.
        game().log().error(game().scene().path + ": entity '" + entity().id() + "': bossno1.z" + std::to_string(k) +
                           ": names no minion, so hit " + std::to_string(k) + " leaves the boss rolling");
        return;
    }
    stopit = 0;
    guarding_ = true;
    awaited_ = guard;
    guard->setActive(true);
}

void bossno1::finishDeath() {
    destroyEntity(orgzom.get());
    destroyEntity(wayblock.get());
}

BossGate* bossno1::gate(int k) {
    const std::array<BossGate*, kGates> gates{lag1.get(), lag2.get(), lag3.get(), lag4.get(), lag5.get(), lag6.get()};
    return gates[k - 1];
}

rs::Ref<rs::Entity>& bossno1::minion(int k) {
    const std::array<rs::Ref<rs::Entity>*, kGates> minions{&z1, &z2, &z3, &z4, &z5, &z6};
    return *minions[k - 1];
}

rs::Ref<rs::Entity>& bossno1::icon(int k) {
    const std::array<rs::Ref<rs::Entity>*, kHits> icons{&f1, &f2, &f3, &f4, &f5, &f6, &f7};
    return *icons[k - 1];
}

// ---- the minion ----------------------------------------------------------------------------

zboss1::zboss1() : WalkingZombie(kMinionTraits) {}

void zboss1::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, myboss);
}

// One death: a ball landing on it again while it dies adds no second star.
void zboss1::onPlayerContact() {
    if (dying()) return;
    WalkingZombie::onPlayerContact();
}

void zboss1::finishDeath() {
    if (myboss) myboss->stopit = 1;
    WalkingZombie::finishDeath();
}
