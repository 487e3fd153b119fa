/*
 * Runs the life of a walking zombie from a table row: set-up, driving between markers, contacts
 * with the ball and a timed death. Start collects the zombie's own components, then a delayed
 * search finds the ball; until that succeeds, contacts with the ball are ignored. Stomps and
 * `destroy` both end in `startDeath`, whose sequence reports the kill, switches the collider off
 * and removes `orgzom`. Derived zombies step in through the virtual hooks called along this path.
 */
#include "enemies/WalkingZombie.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Tags.h"
#include "player/CatControl.h"

namespace {
constexpr float rollDegrees = 0.9f;
}

WalkingZombie::WalkingZombie(const ZombieTraits& traits) : mu(traits.driveRightAtStart), traits_(traits) {}

void WalkingZombie::reflect(rs::Reflect& r) {
    r("mydes", mydes);
    if (traits_.animatorVisible) r("amin", amin);
    if (traits_.driveFlagsVisible) r("mu", mu)("mn", mn);
    r("moveforce", moveforce)("orgzom", orgzom);
    if (traits_.blastField) r(traits_.blastField, blasteffect);
    if (traits_.hasDestroy) r.op("destroy", &WalkingZombie::destroy);
}

void WalkingZombie::onStart() {
    rs::Entity& self = entity();
    mysoure.reset(self.get<rs::AudioSource>());
    // A row with false here does not clear the flag, so a value loaded from the scene survives.
    if (traits_.driveRightAtStart) mu = true;
    amin.reset(self.get<rs::Animator>());
    // Must follow the line that fetches the animator, because `setAspeed` writes through `amin`.
    if (traits_.startAspeed) setAspeed(*traits_.startAspeed);
    mybody.reset(self.get<rs::RigidBody>());
    switch (traits_.shape) {
        case ZombieTraits::Shape::Polygon: {
            // A box or circle outline stands in when the designer drew no polygon.
            rs::Collider* shape = self.get<rs::PolygonCollider>();
            // The first collider that is not a trigger is taken. If there is none, `myCollider`
            // stays empty and the death keeps its timing without switching anything off.
            if (!shape)
                for (rs::Collider* c : self.getAll<rs::Collider>())
                    if (!c->isTrigger) { shape = c; break; }
            myCollider.reset(shape);
            break;
        }
        case ZombieTraits::Shape::Circle: myCollider.reset(self.get<rs::CircleCollider>()); break;
        case ZombieTraits::Shape::None: break;
    }
    zombietrans.reset(&self.transform());
    mysprite.reset(self.get<rs::Sprite>());
    // Called once the zombie's own components are fetched, so an override may use them, but the
    // ball is not known yet.
    onSetUp();
    run(DelaySomething2());
}

// Without a tagged entity all four references are emptied, yet `onPlayerFound` still runs, so an
// override must check them.
rs::Sequence WalkingZombie::DelaySomething2() {
    co_await wait(traits_.findPlayerAfter);
    rs::Entity* p = findTagged(tags::player);
    player.reset(p);
    mycontroller.reset(p ? p->get<CatControl>() : nullptr);
    playerbody.reset(p ? p->get<rs::RigidBody>() : nullptr);
    playertrans.reset(p ? &p->transform() : nullptr);
    onPlayerFound();
}

// Timed and None do nothing here; a timed zombie has to call `driveOnce` from its own sequence.
void WalkingZombie::onPhysicsStep() {
    if (traits_.drive == ZombieTraits::Drive::Force || traits_.drive == ZombieTraits::Drive::Velocity)
        driveOnce(traits_.drive);
}

void WalkingZombie::driveOnce(ZombieTraits::Drive how) {
    rs::RigidBody* body = mybody.get();
    if (mu) {
        if (body && how != ZombieTraits::Drive::Velocity) body->addForce({moveforce, 0});
        // This replaces the whole velocity, so vertical speed is set to 0 on each step, whereas
        // the force branch leaves it to the physics.
        if (body && how == ZombieTraits::Drive::Velocity) body->setVelocity({moveforce, 0});
        if (traits_.rolls && zombietrans) zombietrans->rotate(-rollDegrees);
    }
    if (mn) {
        if (body && how != ZombieTraits::Drive::Velocity) body->addForce({-moveforce, 0});
        if (body && how == ZombieTraits::Drive::Velocity) body->setVelocity({-moveforce, 0});
        if (traits_.rolls && zombietrans) zombietrans->rotate(rollDegrees);
    }
}

void WalkingZombie::onTriggerEnter(rs::Entity& other) {
    const std::string& tag = other.tag();
    // For rows that do not die in a timer circle, the tag falls through to `onOtherTrigger`.
    if (tag == tags::timerCircle && traits_.diesInTimerCircle) {
        // One death per zombie: a second circle, or one met after a stomp, finds it dying already.
        if (!dying_) destroy();
        return;
    }
    const bool left = tag == tags::turnLeft;
    if (!left && tag != tags::turnRight) {
        onOtherTrigger(other);
        return;
    }
    // The left marker sends the zombie right, the right marker sends it left.
    mu = left;
    mn = !left;
    switch (traits_.markerLook) {
        case ZombieTraits::MarkerLook::Aspeed: setAspeed(left ? -1.0f : 1.0f); break;
        case ZombieTraits::MarkerLook::FlipSprite:
            if (mysprite) mysprite->flipX = left;
            break;
        case ZombieTraits::MarkerLook::None: break;
    }
    // Comes after the flags and the look are set, so an override sees the new direction and can
    // replace the look.
    onTurn(left);
}

void WalkingZombie::onCollisionEnter(rs::Entity& other) {
    if (other.tag() != tags::player) {
        onOtherCollision(other);
        return;
    }
    if (playerKnown()) onPlayerContact();
}

// Only the ball's grounded flag tells a stomp from a side hit; neither the
// contact normal nor the heights are looked at.
void WalkingZombie::onPlayerContact() {
    CatControl* ball = mycontroller.get();
    // A tagged entity without the controller counts as known but gives no grounded flag, so the
    // contact is dropped.
    if (!ball) return;
    if (!ball->istouchingground) {
        onStomp();
        return;
    }
    const int side = ballSide();
    // At exactly the same x there is no direction to push in, so the hit is neither applied nor
    // reported.
    if (side == 0) return;
    const rs::Vec2 push = traits_.sidePush;
    if (playerbody) playerbody->addForce({side * push.x, push.y});
    reportSideHit();
}

// The sign points away from the zombie: zombie at x 3 and ball at x 1 give -1, and the default
// push becomes (-4500, 1500).
int WalkingZombie::ballSide() const {
    if (!zombietrans || !playertrans) return 0;
    const float zx = zombietrans->position().x;
    const float px = playertrans->position().x;
    return zx > px ? -1 : zx < px ? 1 : 0;
}

void WalkingZombie::onStomp() {
    // Rows without `diesOnce` let a second stomp through, which bounces the ball again and starts
    // another death sequence.
    if (traits_.diesOnce && dying_) return;
    mu = false;
    mn = false;
    if (playerbody) playerbody->addForce(traits_.bounce);
    if (blasteffect) blasteffect->setActive(true);
    setLook(traits_.deathParam, traits_.deathValue);
    if (mysoure) mysoure->playOneShot(mydes);
    startDeath();
}

void WalkingZombie::destroy() {
    if (traits_.diesOnce && dying_) return;
    setLook(traits_.deathParam, traits_.deathValue);
    if (mysoure) mysoure->playOneShot(mydes);
    startDeath();
}

void WalkingZombie::reportSideHit() {
    if (GameManger* gm = GameManger::find(game())) gm->OnZombiePush();
}

void WalkingZombie::reportKill() {
    if (GameManger* gm = GameManger::find(game())) gm->OnHitDestroy();
}

rs::Sequence WalkingZombie::DelaySomething1() {
    beforeKillReport();
    reportKill();
    co_await wait(traits_.collisionOffAfter);
    if (traits_.shape != ZombieTraits::Shape::None) {
        // Switched off rather than inverted: a second death sequence alongside would switch it back on.
        if (myCollider) myCollider->setEnabled(false);
        // Runs even when `myCollider` is empty, so an override can rely on the call.
        onCollisionOff();
        co_await wait(traits_.removeAfter);
    }
    finishDeath();
}

void WalkingZombie::startDeath() {
    // Set before the sequence is run, so hooks called from it already see `dying()` as true.
    dying_ = true;
    run(DelaySomething1());
}

void WalkingZombie::finishDeath() { destroyEntity(orgzom.get()); }

void WalkingZombie::setLook(const char* param, int value) {
    if (amin && param) amin->setInteger(param, value);
}

void WalkingZombie::setAspeed(float value) {
    if (amin) amin->setFloat(anim::aspeed, value);
}
