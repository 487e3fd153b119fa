#pragma once
// The gates a boss opens one by one (it sets `destroyit` to 1), the watcher that
// clears "isground" once a fight's gate counter reaches 7, and a particle
// effect's empty behaviour.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

namespace rs { class Animator; }

struct BossGateRow {
    bool resetsCounter;  // sets "mylagcounter" to 0 on start
};

// Opening: the gate's animation gets "zlag" = 1 and the blocking `zlag` goes 0.7 s later.
// The opening starts once, however many frames see `destroyit` set: frame hooks run
// while the game is paused, and a paused fight must not pile up openings.
class BossGate : public rs::Behaviour {
public:
    using Row = BossGateRow;
    int32_t destroyit = 0;  // 1: open (written by a boss)
    rs::Ref<rs::Entity> zlag;

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onFrame() override;
    bool opening() const { return opening_; }

protected:
    explicit BossGate(const BossGateRow& row) : row_(row) {}

private:
    rs::Sequence DelaySomething1();
    const BossGateRow& row_;
    rs::Ref<rs::Animator> anim_;
    bool opening_ = false;
};

class forzomlag final : public rs::Member<BossGate, forzomlag> {};
class forzomlag1 final : public rs::Member<BossGate, forzomlag1> {};
class forzomlag2 final : public rs::Member<BossGate, forzomlag2> {};
class forzomlag3 final : public rs::Member<BossGate, forzomlag3> {};
class forzomlag4 final : public rs::Member<BossGate, forzomlag4> {};
class forzomlag5 final : public rs::Member<BossGate, forzomlag5> {};

extern const rs::Family<BossGate> bossGates;

// Resets "mylagcounter" on start; once it reads 7, "isground" is set to 0.
class jumping : public rs::Behaviour {
public:
    int32_t mylagcounter = 0;  // the key's last value read

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;
};

// Sits on particle effects; it does nothing.
class particalsestem : public rs::Behaviour {};
