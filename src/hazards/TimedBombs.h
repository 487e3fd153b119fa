#pragma once
// Timed blast bombs. Lit, a bomb plays its fuse sound and waits `mydealy`
// seconds; its push field comes on and 0.1 s later it blasts: it vanishes,
// leaves the simulation, shows its explosion (`o3`) and is gone a second
// later. The field throws what is near from the pre-blast on and stops with
// the bomb's body at the blast. Bombs report no damage: the push is all.
//
// The members are one family; how each is lit and what its blast does besides
// are the rows of the table in TimedBombs.cpp, and what a row cannot say
// (forsmallbomb2's flags, forboss4bomb's restart of its boss) is in the member's class.

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"
#include "platform/physics/RadialPush.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"

class aimovetowardplayer;

struct BombRule {
    enum class Lit { ByPlayer, OnStart, EveryEntry };
    Lit lit = Lit::ByPlayer;  // EveryEntry: each entry of the ball starts another run, unguarded
    bool fuse = true;         // a fuse sound and `mydealy` before the pre-blast
    bool push = true;         // has its radial push field `myeffector`
    bool chases = true;       // lighting enables the chaser `ai` and the countdown `clockdown`
    bool pieces = false;      // spawns `b1`...`b6` at `t1`...`t6` in the pre-blast
    bool circle = false;      // shows its blast circle `bcircule` at the blast
    double blastHold = 1.0;   // seconds from the blast to the end
    double silentTail = 0;    // then this long with the bomb's sound silenced
};

class TimedBomb : public rs::Behaviour {
public:
    using Row = BombRule;

    float mydealy = 0;
    rs::ClipRef timer, exp;
    rs::Ref<rs::Entity> o1, o2, o3, o5, o6;
    rs::Ref<aimovetowardplayer> ai;
    rs::Ref<rs::Entity> clockdown;
    rs::TemplateRef b1, b2, b3, b4, b5, b6;
    rs::Ref<rs::Transform> t1, t2, t3, t4, t5, t6;
    rs::Ref<rs::Entity> bcircule;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit TimedBomb(const BombRule& rule) : rule_(rule) {}
    const BombRule& rule() const { return rule_; }
    void light() { run(DelaySomething2()); }
    // Hooks for members: the first step of every run, and the end, just before the bomb is removed.
    virtual void onLit() {}
    virtual void onBurnedOut() {}

    rs::Ref<rs::AudioSource> mysoure;
    rs::Ref<rs::Sprite> myrender;
    rs::Ref<rs::RigidBody> mybody;
    rs::Ref<rs::RadialPush> myeffector;
    bool thistime = false;  // lit

private:
    rs::Sequence DelaySomething2();  // fuse and blast
    void startChase();
    void spawnPieces();
    void enablePush();
    void blast();

    const BombRule& rule_;
};

class forsmallbomb final : public rs::Member<TimedBomb, forsmallbomb> {};
class forsmallbomb1 final : public rs::Member<TimedBomb, forsmallbomb1> {};

// Blasts at once, every time the ball enters, or when the scene sets `stime`.
class forsmallbomb2 final : public rs::Member<TimedBomb, forsmallbomb2> {
public:
    bool ftime = false;  // a run has begun
    bool stime = false;  // set from outside: blast on the next physics step

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;

protected:
    void onLit() override { ftime = true; }
};

// Shows its blast circle at the blast and ends silenced.
class forsmallbomb3 final : public rs::Member<TimedBomb, forsmallbomb3> {};

class forsmallbomb4 final : public rs::Member<TimedBomb, forsmallbomb4> {};
class expscript final : public rs::Member<TimedBomb, expscript> {};
class expscript1 final : public rs::Member<TimedBomb, expscript1> {};

extern const rs::Family<TimedBomb> timedBombs;
