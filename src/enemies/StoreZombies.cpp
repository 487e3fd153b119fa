/*
 * Drives rolling zombies that steer and judge contacts by progress keys copied into fields at each
 * physics step. A contact reads those copies, so it sees the state of the last step, while its own
 * changes go straight to the store through `raise`. The row given to the constructor picks the
 * branch taken in every stage. A kill sets `dying_` before it starts a timed sequence, which does
 * the work special to that row and ends by removing `orgzom`.
 */
#include "enemies/StoreZombies.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/GameManger.h"
#include "play/Keys.h"
#include "play/Tags.h"
#include "play/TurnMarkers.h"

namespace {

using Kill = StoreZombieRow::Kill;

// Turned once per physics step, so 400 driving steps make a full turn (400 x 0.9 = 360).
constexpr float kRollDegrees = 0.9f;
constexpr rs::Vec2 kSidePush{2700, 2300};  // the ball gets (-x, y) from "leftforce", (x, y) from "rightforce"
constexpr float kHeadForce = 35;           // the head's drive while the ball has hearts
constexpr double kFollowerAfter = 0.7;
constexpr double kBjoinAfter = 0.3;
constexpr double kPlainGoneAfter = 0.5;  // after `bjoin`
constexpr double kHeadGoneAfter = 2.0;
// The comparison is strict: a counter at 5 leaves the head unharmed, 6 opens it to a kill.
constexpr int32_t kHeadVulnerableAbove = 5;
constexpr int32_t kHeadLeavesCount = 7;

}  // namespace

// Each zombie keeps a reference to its row, not a copy, so the rows must outlive the zombies. A
// row without `bounce` gets the default of (0, 3550). The head's bounce is not used, because its
// kill bypasses `stomp`.
const rs::Family<StoreZombie> storeZombies{
    RS_MEMBER(zombiscript, {.kill = Kill::Plain, .findPlayerAfter = 1.0, .bounce = {0, 3500},
                            .deathParam = anim::state}),
    RS_MEMBER(fallowbomby, {.kill = Kill::ReleaseFollower, .findPlayerAfter = 2.0, .deathParam = anim::nstate,
                            .follower = "fallowplayer"}),
    RS_MEMBER(fallowbomby1, {.kill = Kill::ReleaseFollower, .findPlayerAfter = 2.0, .deathParam = anim::nstate,
                             .follower = "fallowplayer1"}),
    RS_MEMBER(fallowbomby2, {.kill = Kill::ReleaseFollower, .findPlayerAfter = 2.0, .deathParam = anim::nstate,
                             .follower = "fallowplayer2"}),
    RS_MEMBER(zombiscriptforboss3, {.kill = Kill::BossMinion, .findPlayerAfter = -1, .deathParam = anim::zstate}),
    RS_MEMBER(zomhead, {.kill = Kill::Head, .findPlayerAfter = -1, .bounce = {0, 0}, .deathParam = anim::bl1}),
};

// The head crawls from the first step on (0.001 until a step sets its real drive).
StoreZombie::StoreZombie(const StoreZombieRow& row) : row_(row) {
    if (row.kill == Kill::Head) moveforce = 0.001f;
}

void StoreZombie::reflect(rs::Reflect& r) {
    switch (row_.kill) {
        case Kill::Plain: RS_FIELDS(r, bjoin, moveforce, orgzom); break;
        case Kill::ReleaseFollower: RS_FIELDS(r, myfallow, moveforce, orgzom); break;
        case Kill::BossMinion: RS_FIELDS(r, myclip, myboss3, mydealy, playerbody, moveforce, orgzom); break;
        case Kill::Head:
            // The head shows everything it keeps.
            RS_FIELDS(r, t1, t2, t3, mylagcounter, mystoprotation, customforce, bombcounter1, star, lives, tscale,
                      mu, mn, moveforce, myjumpc, orgzom);
            break;
    }
}

void StoreZombie::onStart() {
    rs::Entity& self = entity();
    if (row_.kill == Kill::BossMinion) mysoure_.reset(self.get<rs::AudioSource>());
    // Read here so that `lives` holds the stored hearts before the first physics step copies them.
    lives = store().get(keys::life1);
    mu = true;
    amin_.reset(self.get<rs::Animator>());
    mybody_.reset(self.get<rs::RigidBody>());
    // The count is shared through the store, so a head that starts sets it back to 0 for every
    // counter.
    if (row_.kill == Kill::Head) store().set(keys::bombcounter1, 0);
    if (row_.follower) warnOtherFollowerKind(*this, myfallow.get(), row_.follower);
    // Rows with a negative wait leave `player_` empty for good, which is why their contact code
    // must not depend on it.
    if (row_.findPlayerAfter >= 0) run(DelaySomething123());
}

// The search runs once. If nothing carries the player tag, both references end up empty and
// contacts stay ignored.
rs::Sequence StoreZombie::DelaySomething123() {
    co_await wait(row_.findPlayerAfter);
    rs::Entity* p = findTagged(tags::player);
    player_.reset(p);
    playerbody.reset(p ? p->get<rs::RigidBody>() : nullptr);
}

void StoreZombie::copyKeys() {
    const rs::ProgressStore& s = store();
    star = s.get(keys::star);
    lives = s.get(keys::life1);
    myjumpc = s.get(keys::isground);
    // The head leaves before the side keys are read, since its contacts never push the ball.
    if (row_.kill == Kill::Head) {
        bombcounter1 = s.get(keys::bombcounter1);
        mylagcounter = s.get(keys::mylagcounter);
        return;
    }
    leftforce = s.get(keys::leftforce);
    rightforce = s.get(keys::rightforce);
    if (row_.kill == Kill::BossMinion) mylagcounter = s.get(keys::mylagcounter);
}

void StoreZombie::onPhysicsStep() {
    copyKeys();
    const float timeScale = game().time().timeScale;
    if (row_.kill == Kill::Head) {
        if (lives > 0) {
            moveforce = kHeadForce;
        } else {
            // The ball is out of hearts: the head stops where it is.
            moveforce = 0;
            mystoprotation = 0;
        }
        // Here any time scale but 0 counts as running: at 0.5 the head's factor is 1, while the
        // other kinds keep their last one.
        tscale = timeScale != 0 ? 1 : 0;
        // With `customforce` 2 the force is 2 * 35 * 1 = 70. One zero factor is enough to stop it,
        // and pause, lost hearts and the kill each rely on that.
        drive(customforce * moveforce * float(tscale), kRollDegrees * float(tscale) * float(mystoprotation));
        return;
    }
    // Any other time scale (and hearts below zero) leave the last factor.
    if (lives >= 0 && timeScale == 0) tscale = 0;
    if (lives >= 0 && timeScale == 1) tscale = 1;
    drive(moveforce * float(tscale), kRollDegrees * float(tscale));
}

// Right turns clockwise (negative about the screen axis), left counter-clockwise.
void StoreZombie::drive(float force, float degrees) {
    rs::RigidBody* body = mybody_.get();
    rs::Transform& t = entity().transform();
    // The two flags are tested separately: with both set the forces and turns cancel out, with
    // neither the body is not driven.
    if (mu) {
        if (body) body->addForce({force, 0});
        t.rotate(-degrees);
    }
    if (mn) {
        if (body) body->addForce({-force, 0});
        t.rotate(degrees);
    }
}

void StoreZombie::onTriggerEnter(rs::Entity& other) { turnAtMarker(other.tag(), mu, mn); }

void StoreZombie::onCollisionEnter(rs::Entity& other) {
    // Only a kill sets `dying_`. A side hit does not, so the next contact can cost hearts again.
    if (other.tag() != tags::player || dying_) return;
    if (row_.kill == Kill::Head) {
        // A kill needs "isground" at 0 and at least one counter above 5: counts of 6 and 0 pass, 5
        // and 5 do not.
        if (myjumpc != 0 || (mylagcounter <= kHeadVulnerableAbove && bombcounter1 <= kHeadVulnerableAbove)) return;
        // Stopped for good: the next steps restore only `moveforce`.
        moveforce = 0;
        mystoprotation = 0;
        customforce = 0;
        dying_ = true;
        star = raise(keys::star, 1);
        run(DelaySomething1());
        return;
    }
    rs::RigidBody* ball = nullptr;
    if (row_.kill == Kill::BossMinion) {
        // The scene's ball may be one of the characters the level manager removed: then the one touching.
        ball = playerbody ? playerbody.get() : other.get<rs::RigidBody>();
    } else {
        if (!player_) return;  // not looked for yet
        // This may be empty if the ball has no body; the hit then still counts, only the push is
        // left out.
        ball = playerbody.get();
    }
    if (myjumpc == 0)
        stomp(ball);
    else if (myjumpc == 1)
        sideHits(ball);
}

void StoreZombie::stomp(rs::RigidBody* ball) {
    dying_ = true;
    if (row_.kill == Kill::Plain) {
        moveforce = 0;  // the drive flags stay: it spins in place while it dies
    } else {
        // Clearing both flags ends the roll as well as the force, unlike the plain zombie's zeroed
        // force.
        mu = false;
        mn = false;
    }
    if (ball) ball->addForce(row_.bounce);
    star = raise(keys::star, 1);
    if (amin_ && row_.deathParam) amin_->setInteger(row_.deathParam, 1);
    // The plain kill must enter through `DelaySomething2`, which spawns the voice, removes `bjoin`
    // and then runs `DelaySomething1` itself.
    run(row_.kill == Kill::Plain ? DelaySomething2() : DelaySomething1());
}

// Both keys set: both pushes and two hearts.
void StoreZombie::sideHits(rs::RigidBody* ball) {
    bool hit = false;
    // With both keys at 1 the sideways pushes cancel, so the ball gets (0, 4600) in total while
    // "life1" falls from 3 to 1.
    if (leftforce == 1) {
        lives = raise(keys::life1, -1);
        if (ball) ball->addForce({-kSidePush.x, kSidePush.y});
        hit = true;
    }
    if (rightforce == 1) {
        lives = raise(keys::life1, -1);
        if (ball) ball->addForce(kSidePush);
        hit = true;
    }
    // The hearts shown follow, and the last one lost ends the attempt.
    if (hit)
        if (GameManger* gm = GameManger::find(game())) gm->OnHeartTaken();
}

// Returns the new value so that the caller's copy is right at once instead of after the next
// `copyKeys`. No limit is applied: -1 on a stored 0 gives -1.
int32_t StoreZombie::raise(const char* key, int32_t by) {
    const int32_t value = store().get(key) + by;
    store().set(key, value);
    return value;
}

void StoreZombie::spawnVoice() { zvoice_.reset(game().spawnAsPlaced(game().resource("zvoice"))); }

rs::Sequence StoreZombie::DelaySomething2() {
    spawnVoice();
    co_await wait(kBjoinAfter);
    destroyEntity(bjoin.get());
    run(DelaySomething1());
}

// The last part of every kill: each case does its own waiting and clean-up, then all of them meet
// at the removal of `orgzom`.
rs::Sequence StoreZombie::DelaySomething1() {
    switch (row_.kill) {
        case Kill::Plain:
            co_await wait(kPlainGoneAfter);
            destroyEntity(zvoice_.get());
            break;
        case Kill::ReleaseFollower:
            spawnVoice();
            co_await wait(kFollowerAfter);
            if (myfallow) myfallow->isfallow = 1;
            destroyEntity(zvoice_.get());
            break;
        case Kill::BossMinion:
            if (mysoure_) mysoure_->playOneShot(myclip);
            co_await wait(mydealy);
            if (myboss3) myboss3->stopit = 1;
            // The key is read after the wait, so minions dying at the same time each add their
            // one.
            mylagcounter = raise(keys::mylagcounter, 1);
            break;
        case Kill::Head:
            // The head never passes through `stomp`, so its animation parameter has to be set
            // here.
            if (amin_ && row_.deathParam) amin_->setInteger(row_.deathParam, 1);
            co_await wait(kHeadGoneAfter);
            // A fixed value, not an addition: the key ends at 7 whatever it held before.
            store().set(keys::mylagcounter, kHeadLeavesCount);
            destroyEntity(t1.get());
            destroyEntity(t2.get());
            destroyEntity(t3.get());
            break;
    }
    destroyEntity(orgzom.get());
}
