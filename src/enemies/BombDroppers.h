#pragma once
// The bomb droppers: walking zombies whose drive the scene sets (no default
// direction), stomped with a higher bounce, a hard side hit, and a bomb left
// where they die. `clonezom3` and `clonezom4` cost two hearts on a side hit,
// `bombzombie4` one (even with the ball in the air). `clonezom4` guards an
// arena: 3 s after its bomb it opens its `blockins1` and stays behind, unseen
// and without collisions. Rows in BombDroppers.cpp.

#include "enemies/WalkingZombie.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

class blockins1;

struct BombDropperRow {
    enum class SideHit { TwoHearts, OneHeart };
    ZombieTraits zombie;
    SideHit sideHit = SideHit::TwoHearts;
    bool aspeedFromFlags = false;  // start shows the direction the scene set instead of -1
};

class BombDropper : public WalkingZombie {
public:
    using Row = BombDropperRow;

    rs::TemplateRef bomb;  // spawned where the zombie is as its shape goes

    void reflect(rs::Reflect& r) override;

protected:
    explicit BombDropper(const BombDropperRow& row) : WalkingZombie(row.zombie), row_(row) {}

private:
    void onSetUp() override;
    void reportSideHit() override;
    void onCollisionOff() override;

    const BombDropperRow& row_;
};

class clonezom3 final : public rs::Member<BombDropper, clonezom3> {};
// One heart on a side hit; start looks the way the scene drives it.
class bombzombie4 final : public rs::Member<BombDropper, bombzombie4> {};

// Dies once; 3 s after its bomb it opens `myblock` instead of leaving the scene.
class clonezom4 final : public rs::Member<BombDropper, clonezom4> {
public:
    rs::Ref<blockins1> myblock;

    void reflect(rs::Reflect& r) override;

private:
    void finishDeath() override;
};

extern const rs::Family<BombDropper> bombDroppers;
