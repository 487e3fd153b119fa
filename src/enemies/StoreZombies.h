#pragma once
// Rolling zombies that ask neither the ball's controller nor the level manager
// anything: every physics step they copy a few progress keys into their own
// fields and decide from those. "isground" 0 (what it always is, unless a level
// writes 1) makes every contact with the ball a stomp; with 1, "leftforce" and
// "rightforce" say which way a side hit throws the ball, and each costs a heart
// straight from "life1".
//
// The members differ in what a kill does (their row's `kill`) and in the fields
// the scene sees:
//   zombiscript           removes `bjoin` 0.3 s into the kill, spins in place while it dies
//   fallowbomby, 1, 2     set their gliding follower loose at the end of the kill
//   zombiscriptforboss3   a boss minion: wakes its boss and counts "mylagcounter"
//   zomhead               only killable once "mylagcounter" or "bombcounter1" is above 5

#include <cstdint>

#include "bosses/GlidingFollowers.h"
#include "bosses/MinionWokenBoss.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"
#include "platform/physics/RigidBody.h"

struct StoreZombieRow {
    enum class Kill { Plain, ReleaseFollower, BossMinion, Head };
    Kill kill = Kill::Plain;
    double findPlayerAfter = 1.0;     // seconds before contacts count; < 0: never looks (the scene says)
    rs::Vec2 bounce{0, 3550};         // force on the ball of a stomp
    const char* deathParam = nullptr;  // integer animation parameter set to 1 by the kill
    const char* follower = nullptr;    // the follower class `myfallow` is meant to hold
};

class StoreZombie : public rs::Behaviour {
public:
    using Row = StoreZombieRow;

    // Scene fields; `reflect` lists those the member's kill uses.
    float moveforce = 0;
    rs::Ref<rs::Entity> orgzom;               // removed at the end of the kill
    rs::Ref<rs::Entity> bjoin;                // zombiscript: removed 0.3 s into the kill
    rs::Ref<GlidingFollower> myfallow;        // fallowbomby*: set loose by the kill
    rs::ClipRef myclip;                       // zombiscriptforboss3: kill sound
    rs::Ref<MinionWokenBoss> myboss3;         // zombiscriptforboss3: woken by the kill
    float mydealy = 1;                        // zombiscriptforboss3: kill sound to removal
    rs::Ref<rs::RigidBody> playerbody;        // the ball's body (found, or the scene's for the minion)
    rs::Ref<rs::Entity> t1, t2, t3;           // zomhead: removed with it
    int32_t mystoprotation = 0;               // zomhead: rotation factor
    float customforce = 0;                    // zomhead: force factor

    // Copies of the keys, refreshed every physics step.
    int32_t leftforce = 0, rightforce = 0, star = 0, lives = 0, myjumpc = 0;
    int32_t mylagcounter = 0, bombcounter1 = 0;
    int32_t tscale = 0;  // 1 while the game runs, 0 while it is paused
    bool mu = true;      // drive right
    bool mn = false;     // drive left

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;

    bool dying() const { return dying_; }

protected:
    explicit StoreZombie(const StoreZombieRow& row);

private:
    using Kill = StoreZombieRow::Kill;

    rs::Sequence DelaySomething123();  // find the ball
    rs::Sequence DelaySomething2();    // zombiscript: the first part of the kill
    rs::Sequence DelaySomething1();    // the kill

    void copyKeys();
    void drive(float force, float degrees);
    void stomp(rs::RigidBody* ball);
    void sideHits(rs::RigidBody* ball);
    // Adds `by` to a key as it stands now, so two writers in one step both count.
    int32_t raise(const char* key, int32_t by);
    void spawnVoice();

    const StoreZombieRow& row_;
    rs::Ref<rs::Entity> player_;
    rs::Ref<rs::Entity> zvoice_;  // the copy of "zvoice" spawned at the kill
    rs::Ref<rs::Animator> amin_;
    rs::Ref<rs::RigidBody> mybody_;
    rs::Ref<rs::AudioSource> mysoure_;
    bool dying_ = false;  // a kill has begun: later contacts are ignored
};

// The patrol zombie: "state" 1 and removed 0.8 s after the stomp.
class zombiscript final : public rs::Member<StoreZombie, zombiscript> {};
// Release a fallowplayer, fallowplayer1 or fallowplayer2 0.7 s after the stomp; "nstate" 1.
class fallowbomby final : public rs::Member<StoreZombie, fallowbomby> {};
class fallowbomby1 final : public rs::Member<StoreZombie, fallowbomby1> {};
class fallowbomby2 final : public rs::Member<StoreZombie, fallowbomby2> {};
// The minion of boss3: "zstate" 1, the boss rolls again and "mylagcounter" counts the death.
class zombiscriptforboss3 final : public rs::Member<StoreZombie, zombiscriptforboss3> {};
// The zombie head: "bl1" 1, removed with t1..t3 2 s later, leaving "mylagcounter" at 7.
class zomhead final : public rs::Member<StoreZombie, zomhead> {};

extern const rs::Family<StoreZombie> storeZombies;
