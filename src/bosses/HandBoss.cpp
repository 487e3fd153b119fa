/*
 * Runs a boss that rolls between turn markers, counts the ball's touches and dies at the sixth.
 * The physics step copies the store's flags into fields and drives the body; the collision handler
 * decides from those copies whether a touch is a hit or costs a heart. A hit raises `zhcounter`
 * and starts a delayed check, and the first check to find six hits starts the death, which writes
 * the score and removes the barrier.
 */
#include "bosses/HandBoss.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"
#include "play/Tags.h"

namespace {

constexpr double kFindBallAfter = 1.0;
constexpr double kCheckDeathAfter = 0.4;
constexpr double kBurstFor = 0.7;
constexpr float kRollDegrees = 0.9f;
constexpr int32_t kHealth = 6;
constexpr int32_t kScore = 15;
constexpr rs::Vec2 kBounce{0, 3550};
constexpr rs::Vec2 kHurtPush{2700, 2300};

}  // namespace

void boss2::reflect(rs::Reflect& r) {
    RS_FIELDS(r, myclip, f1, f2, f3, f4, f5, f6, zhcounter, mylevelcontrol, orgzom, player, moveforce, mu, mn);
}

void boss2::onStart() {
    rs::Entity& self = entity();
    mysoure.reset(self.get<rs::AudioSource>());
    amin.reset(self.get<rs::Animator>());
    mybody.reset(self.get<rs::RigidBody>());
    lives = store().get(keys::life1);
    mu = true;
    run(DelaySomething());
}

rs::Sequence boss2::DelaySomething() {
    co_await wait(kFindBallAfter);
    ballKnown_ = true;
    ball();
}

// The scene names one of the six characters, and the level manager removes the five not
// chosen: while the named one is gone the boss plays against the active ball.
rs::RigidBody* boss2::ball() {
    // Null during the first second, which makes `push` and the collision handler do nothing. After
    // that the body is kept, and looked up again only when the reference is empty.
    if (!ballKnown_) return nullptr;
    if (!playerbody) {
        rs::Entity* e = player ? player.get() : activeBall_.get(game());
        playerbody.reset(e ? e->get<rs::RigidBody>() : nullptr);
    }
    return playerbody.get();
}

void boss2::push(rs::Vec2 force) {
    if (rs::RigidBody* body = ball()) body->addForce(force);
}

void boss2::onPhysicsStep() {
    showHits();
    leftforce = store().get(keys::leftforce);
    rightforce = store().get(keys::rightforce);
    star = store().get(keys::star);
    lives = store().get(keys::life1);
    myjumpc = store().get(keys::isground);
    if (lives >= 0) {
        // Only an exact 0 or 1 changes `tscale`; at 0.5, say, the last value stays.
        const float scale = game().time().timeScale;
        if (scale == 0) tscale = 0;
        if (scale == 1) tscale = 1;
    }
    const float force = moveforce * float(tscale);
    const float turn = kRollDegrees * float(tscale);
    if (mu) {
        if (mybody) mybody->addForce({force, 0});
        entity().transform().rotate(-turn);
    }
    if (mn) {
        if (mybody) mybody->addForce({-force, 0});
        entity().transform().rotate(turn);
    }
}

void boss2::onTriggerEnter(rs::Entity& other) {
    // Each branch writes both flags: the physics step applies the two drives independently, and
    // with both set their forces would cancel.
    if (other.tag() == tags::turnLeft) {
        mu = true;
        mn = false;
    } else if (other.tag() == tags::turnRight) {
        mu = false;
        mn = true;
    }
}

void boss2::onCollisionEnter(rs::Entity& other) {
    if (other.tag() != tags::player || !ball()) return;
    if (myjumpc == 0) {
        push(kBounce);
        store().set(keys::star, star + 1);
        ++zhcounter;
        store().set(keys::zhcounter, zhcounter);
        if (mysoure) mysoure->playOneShot(myclip);
        run(DelaySomething1());
    }
    if (myjumpc == 1 && leftforce == 1) {
        takeHeart();
        push({-kHurtPush.x, kHurtPush.y});
    }
    if (myjumpc == 1 && rightforce == 1) {
        takeHeart();
        push(kHurtPush);
    }
}

rs::Sequence boss2::DelaySomething1() {
    // Each hit runs its own check. If the sixth lands 0.3 s after the fifth, the fifth's check
    // already reads 6 and starts the death 0.1 s after the sixth hit; the sixth's own check then
    // stops at `dying_`.
    co_await wait(kCheckDeathAfter);
    if (zhcounter < kHealth || dying_) co_return;
    dying_ = true;
    run(DelaySomething2());
}

rs::Sequence boss2::DelaySomething2() {
    if (amin) amin->setInteger(anim::zstate, 1);
    co_await wait(kBurstFor);
    store().set(keys::level12score, kScore);
    destroyEntity(mylevelcontrol.get());
    destroyEntity(orgzom.get());
}
