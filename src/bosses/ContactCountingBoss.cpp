/*
 * Runs a boss from a stored count. A collision raises the count and starts a delayed freeze; the
 * next physics step reads the count back, opens a gate if it is odd, and then rolls or holds the
 * body according to stopit. Markers flip mu and mn, which choose the direction. The step also
 * refreshes copies of several store keys, and the collision code works from those copies.
 */
#include "bosses/ContactCountingBoss.h"

#include <array>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/Tags.h"
#include "play/TurnMarkers.h"

namespace {

constexpr float kRollForce = 30;
constexpr float kRollDegrees = 0.9f;
constexpr rs::Vec2 kBounce{0, 4500};
constexpr rs::Vec2 kSidePush{3000, 2600};  // (-x, y) for "leftforce", (x, y) for "rightforce"
constexpr double kFreezeAfter = 0.5;
constexpr double kDeathTakes = 1.0;

}  // namespace

void boss3::reflect(rs::Reflect& r) {
    RS_FIELDS(r, lag1, lag2, lag3, lag4, lag5, lag6, stopit, f1, f2, f3, f4, f5, f6, fz1, fz2, fz3, fz4, fz5, fz6,
              zhcounter, playerbody, moveforce, mu, mn, orgzom);
}

void boss3::onStart() {
    store().set(keys::mylagcounter, 0);
    // The side keys carry over from whatever level came before: left set, every touch
    // of this fight would cost a heart.
    store().set(keys::leftforce, 0);
    store().set(keys::rightforce, 0);
    for (rs::Ref<rs::Entity>* m : {&fz1, &fz2, &fz3, &fz4, &fz5, &fz6})
        if (*m) (*m)->setActive(false);
    lives = store().get(keys::life1);
    mu = true;
    amin_.reset(entity().get<rs::Animator>());
    mybody_.reset(entity().get<rs::RigidBody>());
    stopit = 1;
}

void boss3::onPhysicsStep() {
    // Published as it stood when the step began; a freeze decided further down reaches the store
    // on the next step.
    store().set(keys::stopit, stopit);
    const int32_t a = store().get(keys::mylagcounter);
    zhcounter = a;
    if (stopit == 1) {
        moveforce = kRollForce;
        // Odd counts choose the gate by (a + 1) / 2: count 1 gives gate 1, count 5 gate 3 and
        // count 11 gate 6. Clearing stopit below keeps the block from running again at the same
        // count until something sets it back to 1.
        if (a % 2 == 1 && a >= 1 && a <= kLastCount) {
            const int k = (a + 1) / 2;
            const std::array<BossGate*, kGates> gates{lag1.get(), lag2.get(), lag3.get(),
                                                      lag4.get(), lag5.get(), lag6.get()};
            const std::array<rs::Entity*, kGates> minions{fz1.get(), fz2.get(), fz3.get(),
                                                          fz4.get(), fz5.get(), fz6.get()};
            if (gates[k - 1]) gates[k - 1]->destroyit = 1;
            if (minions[k - 1]) minions[k - 1]->setActive(true);
            stopit = 0;
        }
    } else if (stopit == 0) {
        moveforce = 0;
    }
    hideIconsUpTo(a);

    leftforce = store().get(keys::leftforce);
    rightforce = store().get(keys::rightforce);
    star = store().get(keys::star);
    lives = store().get(keys::life1);
    myjumpc = store().get(keys::isground);
    const float timeScale = game().time().timeScale;
    // Only exact values of 0 and 1 change tscale; at a time scale of 0.5 the last value stays in
    // force.
    if (lives >= 0 && timeScale == 0) tscale = 0;
    if (lives >= 0 && timeScale == 1) tscale = 1;

    const float scale = float(tscale);
    rs::RigidBody* body = mybody_.get();
    if (mu) {
        if (body) body->addForce({moveforce * scale, 0});
        // Right turns by -0.9 degrees a step and left by +0.9. With stopit or tscale at 0 the
        // product is 0 and the boss does not turn.
        entity().transform().rotate(-kRollDegrees * scale * float(stopit));
    }
    if (mn) {
        if (body) body->addForce({-moveforce * scale, 0});
        entity().transform().rotate(kRollDegrees * scale * float(stopit));
    }
}

// An icon goes at each odd count; one skipped by two raises in one step goes with the next.
void boss3::hideIconsUpTo(int32_t count) {
    const std::array<rs::Ref<rs::Entity>*, kGates> icons{&f6, &f5, &f4, &f3, &f2, &f1};
    // The k-th icon goes once the count reaches 2k - 1: at count 5, k runs through 1, 2 and 3, so
    // f6, f5 and f4 are off. The activeSelf test skips icons already hidden, as this runs on each
    // step.
    for (int k = 1; k <= kGates && 2 * k - 1 <= count; ++k)
        if (rs::Entity* icon = icons[k - 1]->get(); icon && icon->activeSelf()) icon->setActive(false);
}

void boss3::onTriggerEnter(rs::Entity& other) { turnAtMarker(other.tag(), mu, mn); }

void boss3::onCollisionEnter(rs::Entity& other) {
    // After the killing touch, further touches do nothing, so the death sequence is started once.
    if (other.tag() != tags::player || dying_) return;
    rs::RigidBody* ball = playerbody ? playerbody.get() : other.get<rs::RigidBody>();
    if (ball) ball->addForce(kBounce);
    // Raised from the key as it is now, so a minion's death in the same step counts too.
    zhcounter = store().get(keys::mylagcounter) + 1;
    store().set(keys::mylagcounter, zhcounter);
    run(DelaySomething1());
    // With the last count at 11, the touch that makes it 12 is the one that kills.
    if (zhcounter > kLastCount) {
        dying_ = true;
        run(DelaySomething2());
    }
    // These flags are the copies from the last physics step, not a fresh read of the store.
    if (leftforce == 1) takeHeart(ball, -kSidePush.x);
    if (rightforce == 1) takeHeart(ball, kSidePush.x);
}

void boss3::takeHeart(rs::RigidBody* ball, float pushX) {
    lives -= 1;
    // Stored before the level manager is told, so the key already holds the lower number when
    // OnHeartTaken runs.
    store().set(keys::life1, lives);
    if (ball) ball->addForce({pushX, kSidePush.y});
    if (GameManger* gm = GameManger::find(game())) gm->OnHeartTaken();
}

// After a touch the boss may roll on for this half second, unless the physics step finds an odd
// count and freezes it sooner.
rs::Sequence boss3::DelaySomething1() {
    co_await wait(kFreezeAfter);
    stopit = 0;
}

rs::Sequence boss3::DelaySomething2() {
    // The animation gets its second before the score is stored and orgzom is removed.
    if (amin_) amin_->setInteger(anim::bl1, 1);
    co_await wait(kDeathTakes);
    store().set(keys::level36score, 15);
    destroyEntity(orgzom.get());
}
