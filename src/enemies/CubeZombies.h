#pragma once
// Cube zombies: rolling patrol zombies that take several stomps. Each stomp
// bounces the ball and starts the stomp sequence `DelaySomething55`, which
// counts it and changes the cube (smaller, a new tint, an indicator swapped,
// an extra entity shown, a faster drive); the stomp that reaches the kill
// count kills it. Once the kill has begun further stomps are ignored, so a
// bounce that lands again changes nothing. Rows in CubeZombies.cpp.

#include <array>
#include <cstdint>

#include "enemies/WalkingZombie.h"
#include "platform/core/Math.h"
#include "platform/data/Family.h"

class open2;

struct CubeRule {
    ZombieTraits zombie;
    std::array<float, 4> forces{};  // `moveforce` from stomp k = 1..4 on; 0 keeps it
    std::array<float, 4> scales{};  // local scale set at stomp k = 1..4; 0 keeps it
    int32_t starsAtKill = 0;        // added to "star" straight away by the killing stomp
    double countAfter = 0;          // seconds between a stomp and its count
};

class CubeZombie : public WalkingZombie {
public:
    using Row = CubeRule;

    int32_t counter = 0;  // stomps taken

protected:
    explicit CubeZombie(const CubeRule& rule) : WalkingZombie(rule.zombie), rule_(rule) {}
    void onSetUp() override;

    // What a member adds to a stomp, before and after it is counted, and at its kill.
    virtual int32_t killCount() const { return 4; }
    virtual void beforeCount() {}  // at the stomp, `countAfter` before the count
    virtual void onCounted(int32_t /*k*/) {}
    virtual void onKilled(int32_t /*k*/) {}
    // Keeps an unreachable kill count in range at start; says what it changed.
    virtual void clampKillCount() {}
    void reportClamp(const char* field, int32_t was, int32_t now) const;

private:
    void onStomp() override;
    void beforeKillReport() override { killing_ = true; }
    rs::Sequence DelaySomething55();  // the stomp sequence

    const CubeRule& rule_;
    bool killing_ = false;  // the kill has begun (the last stomp or `destroy`)
};

// Shrinks to 0.3, 0.2, 0.15 and speeds up at stomps 1 to 3; the fourth kills.
class cubezombie1 final : public rs::Member<CubeZombie, cubezombie1> {
public:
    void reflect(rs::Reflect& r) override;
};

// Shows `kanti` 0.1 s after each stomp (hidden again when the dying cube stops
// colliding); never writes "aspeed"; the fourth stomp kills.
class cubezombie2 final : public rs::Member<CubeZombie, cubezombie2> {
public:
    rs::Ref<rs::Entity> kanti;

    void reflect(rs::Reflect& r) override;

private:
    void onSetUp() override;
    void beforeCount() override;
    void onCollisionOff() override;
};

// Each stomp sends `myopenscript` toward its first target and swaps `r`k for `g`k;
// the stomp that reaches `jumpcounter` pays two stars, sends the mechanism to its
// second target, removes the indicators and shows `blasteffects`.
class cubezombie3 final : public rs::Member<CubeZombie, cubezombie3> {
public:
    rs::Ref<rs::Entity> kanti;  // declared for the scenes that set it; unused
    rs::Ref<rs::Entity> r1, r2, r3, r4, g1, g2, g3, g4;
    int32_t jumpcounter = 0;
    rs::Ref<open2> myopenscript;
    rs::Ref<rs::Entity> blasteffects;

    void reflect(rs::Reflect& r) override;

private:
    int32_t killCount() const override { return jumpcounter; }
    void clampKillCount() override;
    void beforeCount() override;
    void onCounted(int32_t k) override;
    void onKilled(int32_t k) override;
};

// Tinted green, blue, yellow, orange at stomps 1 to 4; the stomp that reaches
// `jumpcounter` (1 to 5) pays two stars and shows the blast entity of that count.
class cubezombie4 final : public rs::Member<CubeZombie, cubezombie4> {
public:
    int32_t jumpcounter = 0;
    rs::Ref<rs::Entity> blasteffectsgreen, blasteffectsred, blasteffectsblue, blasteffectsyellow,
        blasteffectsorange;
    rs::Color green, yellow, blue, orange;

    void reflect(rs::Reflect& r) override;

private:
    void onSetUp() override;
    int32_t killCount() const override { return jumpcounter; }
    void clampKillCount() override;
    void onCounted(int32_t k) override;
    void onKilled(int32_t k) override;

    rs::Ref<rs::Sprite> render;
};

extern const rs::Family<CubeZombie> cubeZombies;
