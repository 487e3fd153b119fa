#pragma once
// The minion-gated fight: `bossno1` rolls between its turn markers while it is
// vulnerable, and a stomp then is a hit. Hit k (1 to 6) hides icon k, opens gate k,
// freezes the boss (guarded) and lets minion k (a `zboss1`) loose; only that minion's
// death sets it rolling again. Stomping the guarded boss bounces the ball and costs a
// heart. The seventh hit, or a "timercircle", kills it, and `wayblock` goes with it.
//
// Both are the walking skeleton (enemies/WalkingZombie.h) with their own drive,
// contacts and death.

#include "enemies/WalkingZombie.h"
#include "triggers/BossGates.h"

class bossno1 final : public WalkingZombie {
public:
    static constexpr int kGates = 6;
    static constexpr int kHits = 7;

    bossno1();

    int32_t stopit = 1;  // 1: vulnerable and rolling; 0: guarded and frozen (a dying minion writes 1)
    rs::Ref<rs::Entity> wayblock;  // bars the way on; goes with the boss
    rs::Ref<forzomlag> lag1;
    rs::Ref<forzomlag1> lag2;
    rs::Ref<forzomlag2> lag3;
    rs::Ref<forzomlag3> lag4;
    rs::Ref<forzomlag4> lag5;
    rs::Ref<forzomlag5> lag6;
    rs::Ref<rs::Entity> z1, z2, z3, z4, z5, z6;      // minion k, let loose at hit k
    rs::Ref<rs::Entity> f1, f2, f3, f4, f5, f6, f7;  // health icon k, hidden at hit k

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
    void onTriggerEnter(rs::Entity& other) override;
    void destroy();

protected:
    void onSetUp() override;
    void onPlayerContact() override;
    void finishDeath() override;

private:
    void hit();
    BossGate* gate(int k);
    rs::Ref<rs::Entity>& minion(int k);
    rs::Ref<rs::Entity>& icon(int k);

    // The minion the boss waits for while guarded: should it vanish without dying (a fall
    // out of the arena), the boss is armed again instead of waiting for good.
    rs::Ref<rs::Entity> awaited_;
    bool guarding_ = false;
};

class zboss1 final : public WalkingZombie {
public:
    zboss1();

    rs::Ref<bossno1> myboss;  // the boss this minion guards; its death sets the boss rolling

    void reflect(rs::Reflect& r) override;

protected:
    void onPlayerContact() override;
    void finishDeath() override;
};
