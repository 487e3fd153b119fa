#pragma once
// The walking-zombie skeleton that most regular enemies share: drive between
// turn markers, stomp or side hit decided by the ball's grounded flag, and a
// timed death that removes `orgzom`. Health and stars are the level
// manager's business; a zombie only reports to it.
//
// The named zombie classes are members of the family (platform/data/Family.h):
// each hands the skeleton its row of `ZombieTraits` (its constants and which
// fields the scene sees). To add a member:
//   1. Declare it: `class newzombie final : public rs::Member<WalkingZombie, newzombie> {};`.
//   2. Add its row to the family's table (`RS_MEMBER(newzombie, {...})`, designated
//      initializers, only what differs from the defaults below).
//   3. For what a row cannot say (an extra field, a start step, a light cycle, a
//      bomb dropped at death) derive a skeleton of its own from WalkingZombie with
//      the hooks below overridden, and make the members of that.
// The folder's Register.cpp registers the table: `r.add(patrolZombies);`. A member that
// levels hold also needs its row in tools/levels/level-rules.json (what a level must
// give it; "patrol": true when it turns at markers).

#include <optional>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "play/AnimParams.h"

class CatControl;

struct ZombieTraits {
    // Timed: a force drive stepped every 0.015 s of game time by a sequence that starts
    // once the ball is found (RollingZombie), so it follows the frame rate, not the physics step.
    enum class Drive { Force, Velocity, Timed, None };
    enum class MarkerLook { Aspeed, FlipSprite, None };  // what a turn marker shows besides the drive flags
    enum class Shape { Polygon, Circle, None };          // the own shape switched off while dying

    Drive drive = Drive::Force;
    bool rolls = false;              // turns 0.9 degrees per driving step, clockwise going right
    bool driveRightAtStart = true;   // creation and start set `mu`
    bool driveFlagsVisible = false;  // the scene sees `mu` and `mn`
    bool animatorVisible = true;     // the scene sees `amin` (start replaces it either way)
    std::optional<float> startAspeed = -1.0f;  // "aspeed" written on start; none: never
    MarkerLook markerLook = MarkerLook::Aspeed;
    double findPlayerAfter = 1.0;    // seconds before the ball is known and contacts count
    rs::Vec2 bounce{0, 3550};        // force on the ball of a stomp
    rs::Vec2 sidePush{4500, 1500};   // the ball gets (-x, y) on the left of the zombie, (x, y) on the right
    const char* deathParam = anim::zstate;  // integer parameter set by a stomp and by `destroy`
    int deathValue = 2;
    const char* blastField = "blasteffect";  // scene name of the blast entity; null: none
    Shape shape = Shape::Polygon;            // None: the death has no collision step and no second wait
    double collisionOffAfter = 0.5;
    double removeAfter = 0.5;        // after the collision step
    bool hasDestroy = true;
    bool diesInTimerCircle = false;  // a "timercircle" calls `destroy` (once: a dying zombie ignores it)
    bool diesOnce = false;           // a stomp or `destroy` while dying does nothing
};

// The softer side push of the rolling and standing members.
inline constexpr rs::Vec2 lightSidePush{2700, 2300};

class WalkingZombie : public rs::Behaviour {
public:
    using Row = ZombieTraits;

    // Scene fields; `reflect` lists only those the member's traits make visible.
    rs::ClipRef mydes;
    rs::Ref<rs::Animator> amin;  // replaced by the own animation controller on start
    bool mu = false;             // drive right
    bool mn = false;             // drive left
    float moveforce = 0;
    rs::Ref<rs::Entity> orgzom;
    rs::Ref<rs::Entity> blasteffect;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
    void onCollisionEnter(rs::Entity& other) override;
    // Kills without a stomp: keeps the drive flags, shows no blast (an operation of
    // the members whose row says so).
    void destroy();

protected:
    explicit WalkingZombie(const ZombieTraits& traits);
    const ZombieTraits& traits() const { return traits_; }

    // Hooks for later families; the defaults are the skeleton's.
    virtual void onSetUp() {}                          // end of start, before the find-player wait
    virtual void onPlayerFound() {}                    // end of the find-player sequence
    virtual void onTurn(bool /*towardRight*/) {}       // a marker has set the drive flags
    virtual void onOtherTrigger(rs::Entity&) {}        // any trigger but "l", "r" and a timer circle that kills
    virtual void onOtherCollision(rs::Entity&) {}      // any collision but the ball's
    virtual void onPlayerContact();                    // the ball is known: stomp or side hit
    virtual void onStomp();
    virtual void reportSideHit();                      // OnZombiePush
    virtual void beforeKillReport() {}                 // first step of the death sequence
    virtual void reportKill();                         // OnHitDestroy
    virtual void onCollisionOff() {}                   // right after the collision step
    virtual void finishDeath();                        // destroys `orgzom`

    // One drive step of the given kind in the current direction (rolling when the traits say so).
    void driveOnce(ZombieTraits::Drive how);
    void setLook(const char* param, int value);
    void setAspeed(float value);
    void startDeath();
    bool playerKnown() const { return bool(player); }
    bool dying() const { return dying_; }
    // -1: the ball is left of the zombie, 1: right of it, 0: at the same x (or either unknown).
    int ballSide() const;

    rs::Ref<rs::Transform> playertrans;
    rs::Ref<rs::Transform> zombietrans;
    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<CatControl> mycontroller;
    rs::Ref<rs::Collider> myCollider;
    rs::Ref<rs::Entity> player;
    rs::Ref<rs::RigidBody> playerbody;
    rs::Ref<rs::RigidBody> mybody;
    rs::Ref<rs::Sprite> mysprite;

private:
    rs::Sequence DelaySomething2();  // find the ball
    rs::Sequence DelaySomething1();  // death

    const ZombieTraits& traits_;
    bool dying_ = false;  // a death sequence has started
};
