/*
 * Turns a touch of the ball into either a hit on the boss or a lost heart, and plays the matching
 * animation on the ball. The physics step copies the pad flags to the lamps, arms the boss once
 * both are on and refreshes the icons; the collision handler then reads the armed flag together
 * with the ball's grounded state. A hit disarms after a delay, a hurt at once, and the sixth hit
 * starts the death.
 */
#include "bosses/StandingScoreBoss.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"
#include "play/Tags.h"
#include "player/CatControl.h"

namespace {

constexpr double kFindPlayerAfter = 0.5;
constexpr double kDisarmAfter = 0.7;
constexpr double kDeathTakes = 1.0;
// Tied to the icon count, so the hit that kills is also the one that uses up the last icon.
constexpr int kHealth = ScoreKeyBoss::kIcons;
constexpr rs::Vec2 kBounce{0, 5000};
constexpr rs::Vec2 kThrowBack{3000, 2600};  // (-x, y) to the left of the boss, (x, y) to the right
constexpr int32_t kScore = 15;

}  // namespace

void boss1::reflect(rs::Reflect& r) {
    RS_FIELDS(r, myclip, mypush, f1, f2, f3, f4, f5, f6, zhcounter, menuobject, orgzom, redoff, greenoff, rgoff,
              rscript, gscript, mu, mn);
}

void boss1::onStart() {
    rs::Entity& self = entity();
    mysoure.reset(self.get<rs::AudioSource>());
    amin.reset(self.get<rs::Animator>());
    mybody.reset(self.get<rs::RigidBody>());
    zombietrans.reset(&self.transform());
    lives = store().get(keys::life1);
    mu = true;
    run(DelaySomething());
}

rs::Sequence boss1::DelaySomething() {
    // Until this wait ends `player` is empty, and onCollisionEnter ignores the ball.
    co_await wait(kFindPlayerAfter);
    rs::Entity* p = findTagged(tags::player);
    player.reset(p);
    mycontroller.reset(p ? p->get<CatControl>() : nullptr);
    playerbody.reset(p ? p->get<rs::RigidBody>() : nullptr);
    playertrans.reset(p ? &p->transform() : nullptr);
}

void boss1::onPhysicsStep() {
    showOnLamps();
    armWhenBothOn();
    // hit() only raises the count; the icons catch up here, on the next physics step.
    showHits();
}

void boss1::onTriggerEnter(rs::Entity& other) {
    const std::string& tag = other.tag();
    if (tag == tags::turnLeft) {
        mu = true;
        mn = false;
    } else if (tag == tags::turnRight) {
        mu = false;
        mn = true;
    }
}

void boss1::onCollisionEnter(rs::Entity& other) {
    if (other.tag() != tags::player || !player) return;
    CatControl* ball = mycontroller.get();
    if (!ball) return;
    // No height is compared: being off the ground while the boss is armed is what makes a stomp.
    // An airborne touch with rgoff 0 is a hurt.
    if (!ball->istouchingground && rgoff == 1) hit();
    else hurt();
}

void boss1::hit() {
    if (playerbody) playerbody->addForce(kBounce);
    ++star;
    store().set(keys::star, star);
    ++zhcounter;
    store().set(keys::zhcounter, zhcounter);
    if (mysoure) mysoure->playOneShot(myclip);
    run(DelaySomething1());
    // The boss stays armed for 0.7 s after a hit, so more hits can land once the count has reached
    // 6; dying_ keeps them from starting the death again.
    if (zhcounter > kHealth - 1 && !dying_) {
        dying_ = true;
        run(DelaySomething2());
    }
}

rs::Sequence boss1::DelaySomething1() {
    co_await wait(kDisarmAfter);
    disarm();
}

rs::Sequence boss1::DelaySomething2() {
    if (amin) amin->setInteger(anim::zstate, 1);
    co_await wait(kDeathTakes);
    store().set(keys::level24score, kScore);
    destroyEntity(menuobject.get());
    destroyEntity(orgzom.get());
}

// Running into the boss, or stomping it unarmed: the ball is thrown away from it and loses a
// heart, and the pads must be pressed again.
void boss1::hurt() {
    if (!zombietrans || !playertrans) return;
    const float bx = zombietrans->position().x;
    const float px = playertrans->position().x;
    // Level in x there is no side to throw the ball to, so the whole hurt is skipped: no push, no
    // heart taken, no disarm.
    if (bx == px) return;
    // With the boss at x 10 and the ball at 8, side is -1 and the force is (-3000, 2600), up and
    // to the left.
    const float side = bx > px ? -1.0f : 1.0f;
    if (playerbody) playerbody->addForce({side * kThrowBack.x, kThrowBack.y});
    takeHeart();
    disarm();
    if (mysoure) mysoure->playOneShot(mypush);
}

// ---- the ball's looks -----------------------------------------------------------------

void forboss1::reflect(rs::Reflect& r) { RS_FIELDS(r, impact, rgoff, myjumpcondition); }

void forboss1::onStart() {
    mysoure.reset(entity().get<rs::AudioSource>());
    amin.reset(entity().get<rs::Animator>());
}

void forboss1::onFrame() { lives = store().get(keys::life1); }

void forboss1::onCollisionEnter(rs::Entity& other) {
    if (other.tag() != tags::boss1 || !amin) return;
    if (myjumpcondition == 0 && rgoff == 1) {
        amin->setInteger(anim::pstate, 0);
        run(DelaySomething(1, 0.7));
    }
    // For flags of 0 and 1 this is the exact opposite of the test above, so one touch plays one
    // look.
    if (myjumpcondition == 1 || rgoff == 0) {
        // `lives` dates from the last frame, so a heart the boss takes in this same contact is
        // still counted: 2 means one will be left, 1 means this was the last.
        if (lives > 1) {
            amin->setInteger(anim::pstate, 2);
            run(DelaySomething(3, 0.6));
        } else {
            // No follow-up is started here, so this look stays instead of changing after a delay.
            amin->setInteger(anim::pstate, 6);
            if (mysoure) mysoure->playOneShot(impact);
        }
    }
}

rs::Sequence forboss1::DelaySomething(int32_t later, double after) {
    co_await wait(after);
    if (amin) amin->setInteger(anim::pstate, later);
}
