#pragma once
// The halting bosses of worlds 3 and 4. A large boss slides between the bound
// markers "lb" and "rb"; a stomp bounces the ball and halts it completely, and
// it slides on only when what the stomp released has run its course:
//   - `bosslevel3` releases one of its six minions per stomp; the minion's death
//     restarts it (enemies/BossMinions.h). The seventh stomp beats it.
//   - `bosslevel4` takes its bound markers away and drops a bomb 0.8 s later
//     (hazards/BossBomb.h); the blast counts against it and then restarts it with
//     fresh markers. With six blasts counted, the next stomp beats it.
// Either way the award is the level's 15 stars.
//
// Both are the walking skeleton (find the ball after 1 s, the grounded flag tells
// a stomp from a side hit, the skeleton's side push) with their own markers and stomp.

#include "enemies/WalkingZombie.h"
#include "platform/core/TemplateRef.h"

class HaltingBoss : public WalkingZombie {
public:
    bool mr = false;  // the last bound marker sent the boss right
    bool ml = false;  // ... left
    rs::Ref<rs::Entity> z1, z2, z3, z4, z5, z6;
    rs::Ref<rs::Entity> left, right;
    rs::Ref<rs::Entity> antiground;  // shown while halted
    rs::Ref<rs::Entity> heart, fristend;

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;
    // Not a stomp of the ball, but counted as one; no code calls it.
    void destroy();
    // What a minion or a bomb does to end the halt: on in the remembered direction
    // (none remembered: it stays put), the animation running again, the restart force.
    void restartFromHalt();

    static constexpr float restartForce = 23;

protected:
    explicit HaltingBoss(const ZombieTraits& traits);
    rs::Ref<rs::Entity>& icon(int k);  // z1 ... z6
    bool defeated() const { return defeated_; }
    void beginDefeat() { defeated_ = true; }
    void showDefeat();  // heart and fristend gone, "zstate" 2

    virtual void onBlastCircle() {}  // a trigger tagged "bcircule"
    virtual void takeBounds() = 0;   // at a stomp: the bound markers out of the way
    virtual void afterStomp() = 0;   // the stomp sequence

private:
    void onStomp() final;

    bool defeated_ = false;  // the defeat has begun
};

// World 3: a minion per stomp, beaten by the seventh.
class bosslevel3 final : public HaltingBoss {
public:
    bosslevel3();
    void reflect(rs::Reflect& r) override;

private:
    void onSetUp() override;
    void takeBounds() override;
    void afterStomp() override { run(DelaySomething()); }
    rs::Sequence DelaySomething();  // count the stomp; release a minion or the defeat
};

// World 4: a bomb per stomp; six blasts, then a stomp beats it.
class bosslevel4 final : public HaltingBoss {
public:
    rs::Ref<rs::Entity> be1, be2, be3, be4;  // the defeat's explosions, in turn
    rs::TemplateRef zombieins;               // the bomb dropped after a stomp while going left
    rs::TemplateRef zombieins1;              // ... while going right

    bosslevel4();
    void reflect(rs::Reflect& r) override;

private:
    void onSetUp() override;
    void onBlastCircle() override;
    void takeBounds() override;
    void afterStomp() override { run(DelaySomething()); }
    rs::Sequence DelaySomething();   // the drop, or the defeat
    rs::Sequence DelaySomething1();  // a counted blast holds the count for 1.5 s

    rs::Ref<rs::Transform> t1;  // the drop point: the boss itself
    bool fristtime = false;     // a blast is being counted
};
