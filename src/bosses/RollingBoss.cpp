/*
 * Plays a fight between a rolling boss and a controller that write straight into each other's
 * fields. The controller's phase cycle sets `rm` and `lm` on the boss, and these decide whether a
 * marker halts it or sends it back. A halt records its end and raises `thistime`; the controller's
 * next physics step takes that flag down and starts one delayed bomb drop. A "wtag" trigger then
 * counts as a hit through the store's counter, and the sixth hit starts the victory sequence.
 */
#include "bosses/RollingBoss.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"
#include "play/Tags.h"

namespace {

constexpr int kHealth = 6;
constexpr float kTurnForce = 30;
constexpr double kVictoryStep = 1.0;
constexpr double kFlashFor = 0.15;
constexpr double kPhase = 17.0;
constexpr double kDropAfter = 1.0;

const ZombieTraits kBossTraits{
    .rolls = true,
    .bounce = {0, 3700},
    .sidePush = {2700, 2300},
    .deathParam = anim::zstate,
    .deathValue = 2,
    .blastField = nullptr,
};

}  // namespace

level1bossnew::level1bossnew() : WalkingZombie(kBossTraits) {}

void level1bossnew::reflect(rs::Reflect& r) {
    RS_FIELDS(r, mydes, mr, ml, moveforce, orgzom, r1, r2, r3, r4, r5, r6, h1, h2, h3, h4, h5, h6, lm, rm, isleft,
              isright, bossmanger1, bossm, fristend, blasteffect1, blasteffect2, blasteffect3, hitsound, hitflash);
    RS_OPS(r, destroy);
}

// The count lives in the store, not in the boss, so it has to be cleared here for each fight to
// start at zero.
void level1bossnew::onSetUp() { store().set(keys::counterboss1, 0); }

void level1bossnew::onTriggerEnter(rs::Entity& other) {
    // The end's flag picks the marker that counts: with `lm` false the left turn marker halts the
    // boss; with `lm` true that marker is ignored and the left bound marker sends it right.
    const std::string& tag = other.tag();
    if (tag == tags::wtag) {
        hit();
    } else if (tag == tags::turnLeft && !lm) {
        halt(/*atLeft=*/true);
    } else if (tag == tags::turnRight && !rm) {
        halt(/*atLeft=*/false);
    } else if (tag == tags::boundLeft && lm) {
        rollFrom(/*atLeft=*/true);
    } else if (tag == tags::boundRight && rm) {
        rollFrom(/*atLeft=*/false);
    }
}

rs::Ref<rs::Entity>& level1bossnew::iconR(int k) {
    rs::Ref<rs::Entity>* row[kHealth] = {&r1, &r2, &r3, &r4, &r5, &r6};
    return *row[k - 1];
}

rs::Ref<rs::Entity>& level1bossnew::iconH(int k) {
    rs::Ref<rs::Entity>* row[kHealth] = {&h1, &h2, &h3, &h4, &h5, &h6};
    return *row[k - 1];
}

// Hits past the sixth only count: the victory has begun.
void level1bossnew::hit() {
    const int k = store().get(keys::counterboss1) + 1;
    store().set(keys::counterboss1, k);
    if (k < 1 || k > kHealth) return;
    for (rs::Ref<rs::Entity>* icon : {&iconR(k), &iconH(k)})
        if (*icon) (*icon)->setActive(false);
    if (mysoure) mysoure->playOneShot(hitsound);
    run(FlashHit());
    if (k == kHealth) {
        destroyEntity(bossm.get());
        destroyEntity(fristend.get());
        run(DelaySomething());
    }
}

void level1bossnew::halt(bool atLeft) {
    setAspeed(0);
    // The scene's `moveforce` lasts only until the first halt; `rollFrom` puts `kTurnForce` in its
    // place.
    moveforce = 0;
    mr = false;
    ml = false;
    if (amin) amin->setEnabled(false);
    isleft = atLeft;
    isright = !atLeft;
    if (bossmanger1) bossmanger1->thistime = true;
}

// The bound marker of an open end sends the boss back toward the other end.
void level1bossnew::rollFrom(bool atLeft) {
    setAspeed(atLeft ? -1.0f : 1.0f);
    mr = atLeft;
    ml = !atLeft;
    moveforce = kTurnForce;
    if (amin) amin->setEnabled(true);
}

void level1bossnew::onStomp() {
    if (playerbody) playerbody->addForce(traits().bounce);
    if (mysoure) mysoure->playOneShot(mydes);
}

void level1bossnew::beforeKillReport() {
    mr = false;
    ml = false;
    setLook(anim::zstate, 1);
}

rs::Sequence level1bossnew::FlashHit() {
    if (!hitflash) co_return;
    hitflash->setActive(true);
    co_await wait(kFlashFor);
    // Tested again because the overlay may have been destroyed during the wait.
    if (hitflash) hitflash->setActive(false);
}

// The victory does not stop the boss: it is halted when the last bomb reaches it.
rs::Sequence level1bossnew::DelaySomething() {
    if (mysoure) mysoure->playOneShot(mydes);
    co_await wait(kVictoryStep);
    // Counted from the sixth hit, the blasts appear at 1, 2 and 3 s and the award comes at 4 s. A
    // missing blast entity still takes its second, so the timing holds.
    for (rs::Ref<rs::Entity>* blast : {&blasteffect1, &blasteffect2, &blasteffect3}) {
        if (*blast) (*blast)->setActive(true);
        if (mysoure) mysoure->playOneShot(mydes);
        co_await wait(kVictoryStep);
    }
    // The stars are read only now, so that those gained during the victory are kept. The root is
    // destroyed last, after the award is stored.
    store().set(keys::star, store().get(keys::star) + 15);
    store().set(keys::level15abc, 3);
    destroyEntity(orgzom.get());
}

// ---- the controller -------------------------------------------------------------------------

void BossManger::reflect(rs::Reflect& r) { RS_FIELDS(r, bossl1, bomb, t1, t2, ro, lo, thistime); }

void BossManger::onStart() { run(DelaySomething1()); }

rs::Sequence BossManger::DelaySomething1() {
    // The right end opens at 17 s, the left at 34 s, the right again at 51 s. Before the first
    // change the flags keep their initial values, by default both ends closed.
    for (;;) {
        co_await wait(kPhase);
        openEnd(/*right=*/true);
        co_await wait(kPhase);
        openEnd(/*right=*/false);
    }
}

// One end open, the other closed: shown, and told to the boss.
void BossManger::openEnd(bool right) {
    if (ro) ro->setActive(right);
    if (lo) lo->setActive(!right);
    if (bossl1) {
        bossl1->rm = right;
        bossl1->lm = !right;
    }
}

void BossManger::onPhysicsStep() {
    if (!bossl1) return;
    if (bossl1->isright && thistime) {
        // Taken down before the drop starts: `isright` stays set until a halt at the other end, so
        // without this every physics step would start another bomb.
        thistime = false;
        run(DelaySomething2(/*right=*/true));
    }
    if (bossl1->isleft && thistime) {
        thistime = false;
        run(DelaySomething2(/*right=*/false));
    }
}

// Without a template or a drop point nothing falls.
rs::Sequence BossManger::DelaySomething2(bool right) {
    // The end was fixed when the drop was started, so a boss that rolls on during this second does
    // not move the drop point.
    co_await wait(kDropAfter);
    const rs::Ref<rs::Transform>& at = right ? t1 : t2;
    if (bomb && at) game().spawn(bomb, at->position());
}
