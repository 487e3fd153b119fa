/*
 * Two bosses share a skeleton that turns at side markers, halts when stomped and can be set going
 * again in its former direction. One raises its count in DelaySomething and switches on an icon
 * each time; the other raises its count on blast hits and switches an icon off, leaving
 * DelaySomething to spawn or to end the fight. In both, defeated() and beginDefeat() guard a
 * staged ending that adds the stars and then destroys orgzom.
 */
#include "bosses/HaltingBosses.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/Tags.h"

namespace {

constexpr int kReleases = 6;   // minions of bosslevel3, health icons of bosslevel4
constexpr int kAward = 15;
constexpr double kDropAfter = 0.8;
constexpr double kBlastHeld = 1.5;
constexpr double kDefeatStep = 0.5;

// The skeleton's drive, side push and bounce; the scene sees the drive flags; the
// bosses take their own animator, and `destroy` is their own.
ZombieTraits bossTraits(const char* blastField) {
    ZombieTraits t;
    t.driveFlagsVisible = true;
    t.animatorVisible = false;
    t.markerLook = ZombieTraits::MarkerLook::None;
    t.blastField = blastField;
    t.hasDestroy = false;
    return t;
}

// One set of traits for each boss class, shared by its instances; they differ only in the blast
// field, which the second does without.
const ZombieTraits kBoss3Traits = bossTraits("blasteffect");
const ZombieTraits kBoss4Traits = bossTraits(nullptr);

void addToStore(rs::ProgressStore& store, const char* key, int amount) { store.set(key, store.get(key) + amount); }

}  // namespace

// ---- the shared skeleton ------------------------------------------------------------------

HaltingBoss::HaltingBoss(const ZombieTraits& traits) : WalkingZombie(traits) {}

void HaltingBoss::reflect(rs::Reflect& r) {
    WalkingZombie::reflect(r);
    RS_FIELDS(r, mr, ml, z1, z2, z3, z4, z5, z6, left, right, antiground, heart, fristend);
    RS_OPS(r, destroy);
}

// k counts from 1, so icon(1) is z1 and icon(6) is z6. Nothing is checked here: a k outside 1 to 6
// would index past the row, which is why callers test the range first.
rs::Ref<rs::Entity>& HaltingBoss::icon(int k) {
    rs::Ref<rs::Entity>* row[kReleases] = {&z1, &z2, &z3, &z4, &z5, &z6};
    return *row[k - 1];
}

void HaltingBoss::onTriggerEnter(rs::Entity& other) {
    const std::string& tag = other.tag();
    if (tag == tags::boundLeft || tag == tags::boundRight) {
        const bool toRight = tag == tags::boundLeft;
        // Two pairs of flags are set together: mu and mn drive the walk, mr and ml remember the
        // direction through a halt. The left marker gives mu and mr true, mn and ml false, and the
        // right marker the reverse.
        mu = mr = toRight;
        mn = ml = !toRight;
        setAspeed(toRight ? -1.0f : 1.0f);
    } else if (tag == tags::blastCircle) {
        onBlastCircle();
    }
}

// Stops the walk but leaves mr and ml alone, since restartFromHalt needs them to know which way to
// go. takeBounds is where the bosses differ: one switches its markers off, the other destroys
// them.
void HaltingBoss::onStomp() {
    mu = false;
    mn = false;
    if (amin) amin->setEnabled(false);
    moveforce = 0;
    takeBounds();
    if (playerbody) playerbody->addForce(traits().bounce);
    if (mysoure) mysoure->playOneShot(mydes);
    if (antiground) antiground->setActive(true);
    afterStomp();
}

// Unlike a stomp, this neither halts the boss nor touches its markers or the ball; it changes the
// look, plays the sound and joins the same afterStomp path.
void HaltingBoss::destroy() {
    setLook(anim::zstate, 2);
    if (mysoure) mysoure->playOneShot(mydes);
    afterStomp();
}

// Reverses the halt: a boss stopped while heading right has mr true, so mu comes back on. If
// neither mr nor ml is set, no drive flag is raised here.
void HaltingBoss::restartFromHalt() {
    if (mr) mu = true;
    if (ml) mn = true;
    if (amin) amin->setEnabled(true);
    moveforce = restartForce;
}

void HaltingBoss::showDefeat() {
    if (heart) heart->setActive(false);
    if (fristend) fristend->setActive(false);
    setLook(anim::zstate, 2);
}

// ---- world 3 ------------------------------------------------------------------------------

bosslevel3::bosslevel3() : HaltingBoss(kBoss3Traits) {}

void bosslevel3::reflect(rs::Reflect& r) { HaltingBoss::reflect(r); }

void bosslevel3::onSetUp() { store().set(keys::boss3counter, 0); }

void bosslevel3::takeBounds() {
    if (left) left->setActive(false);
    if (right) right->setActive(false);
}

// Stomps past the seventh only count: the boss is beaten once, and pays once.
rs::Sequence bosslevel3::DelaySomething() {
    // The raised count picks the icon: 1 to 6 switch on z1 to z6, and 7 is the first to go on to
    // the defeat.
    const int k = store().get(keys::boss3counter) + 1;
    store().set(keys::boss3counter, k);
    if (k >= 1 && k <= kReleases && icon(k)) icon(k)->setActive(true);
    if (k <= kReleases || defeated()) co_return;
    // Comes before the first wait, so another run of this coroutine stops at the defeated() test.
    beginDefeat();
    showDefeat();
    if (blasteffect) blasteffect->setActive(true);
    if (GameManger* gm = GameManger::find(game())) gm->OnHitDestroy();
    co_await wait(kDefeatStep);
    if (myCollider) myCollider->setEnabled(false);
    co_await wait(kDefeatStep);
    // Paid a full second after the blast appears, on top of the present total: 40 stars become 55.
    addToStore(store(), keys::star, kAward);
    store().set(keys::level45abc, 3);
    destroyEntity(orgzom.get());
}

// ---- world 4 ------------------------------------------------------------------------------

bosslevel4::bosslevel4() : HaltingBoss(kBoss4Traits) {}

void bosslevel4::reflect(rs::Reflect& r) {
    HaltingBoss::reflect(r);
    RS_FIELDS(r, be1, be2, be3, be4, zombieins, zombieins1);
}

void bosslevel4::onSetUp() {
    store().set(keys::boss4counter, 0);
    t1 = zombietrans;
}

// The markers go for good: the bomb that restarts the boss lays a fresh pair.
void bosslevel4::takeBounds() {
    // Looked up again at each stomp, because the pair found last time has been destroyed.
    left.reset(findTagged(tags::boundLeft));
    right.reset(findTagged(tags::boundRight));
    destroyEntity(left.get());
    destroyEntity(right.get());
}

void bosslevel4::onBlastCircle() {
    // One blast counts once: after a hit the flag holds for 1.5 seconds, so a contact 0.4 seconds
    // later is ignored and one 2 seconds later counts.
    if (fristtime) return;
    const int k = store().get(keys::boss4counter) + 1;
    store().set(keys::boss4counter, k);
    fristtime = true;
    if (k >= 1 && k <= kReleases && icon(k)) icon(k)->setActive(false);
    run(DelaySomething1());
}

rs::Sequence bosslevel4::DelaySomething1() {
    co_await wait(kBlastHeld);
    fristtime = false;
}

rs::Sequence bosslevel4::DelaySomething() {
    co_await wait(kDropAfter);
    // Read after the wait, so a blast hit during those 0.8 seconds is already included.
    const int k = store().get(keys::boss4counter);
    // Counts up to 5 spawn at t1's position, zombieins when heading left and zombieins1 when
    // heading right. At 6 nothing is spawned and the defeat follows.
    if (k <= kReleases - 1 && t1) {
        const rs::Vec3 at = t1->position();
        if (ml && zombieins) game().spawn(zombieins, at);
        if (mr && zombieins1) game().spawn(zombieins1, at);
    }
    if (k < kReleases || defeated()) co_return;
    beginDefeat();
    showDefeat();
    // From the start of the defeat, be1 to be3 come on at 0, 0.5 and 1 second and be4 at 1.5; the
    // collider goes off at 2 and the stars are added at 2.5. An unset blast still takes its half
    // second.
    for (rs::Ref<rs::Entity>* blast : {&be1, &be2, &be3}) {
        if (*blast) (*blast)->setActive(true);
        co_await wait(kDefeatStep);
    }
    if (be4) be4->setActive(true);
    if (GameManger* gm = GameManger::find(game())) gm->OnHitDestroy();
    co_await wait(kDefeatStep);
    if (myCollider) myCollider->setEnabled(false);
    co_await wait(kDefeatStep);
    addToStore(store(), keys::star, kAward);
    destroyEntity(orgzom.get());
}
