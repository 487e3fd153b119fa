#pragma once
// The rolling zombies on a timed drive: the walking skeleton, still for the
// first second, then driven and turned by a sequence every 0.015 s of game
// time (so pausing stops them at once). The plain roller and the bomb zombie
// die in a timer circle; the bomb zombie's death arms its bomb and block; the
// fire zombie leaves a fire behind at each turn. Rows in RollingZombies.cpp.

#include "enemies/WalkingZombie.h"
#include "platform/core/TemplateRef.h"
#include "platform/data/Family.h"

class zombiscript2;
class fordongdestroy;

class RollingZombie : public WalkingZombie {
public:
    using WalkingZombie::WalkingZombie;

protected:
    void onPlayerFound() override { run(Coro()); }

private:
    rs::Sequence Coro();  // the drive loop, for the zombie's life
};

// The plain roller.
class zombiscript12 final : public rs::Member<RollingZombie, zombiscript12> {};

// Its death arms `mybomb` against blocks and `dong` against bombs, at once and for good.
class bombzombiescript final : public rs::Member<RollingZombie, bombzombiescript> {
public:
    rs::Ref<rs::Entity> mybomb;  // carries a zombiscript2
    rs::Ref<rs::Entity> dong;    // carries a fordongdestroy

    void reflect(rs::Reflect& r) override;

private:
    void onSetUp() override;
    void beforeKillReport() override;

    rs::Ref<zombiscript2> mypass;
    rs::Ref<fordongdestroy> mydes1;
};

// Spawns `nright` at `t1` on turning at an "r" marker and `nleft` at `t2` at an
// "l" marker, once per change of end: the same marker twice in a row spawns once.
class Firezombie final : public rs::Member<RollingZombie, Firezombie> {
public:
    rs::TemplateRef nleft;
    rs::TemplateRef nright;
    rs::Ref<rs::Transform> t1;
    rs::Ref<rs::Transform> t2;

    void reflect(rs::Reflect& r) override;

private:
    void onTurn(bool towardRight) override;
    void spawnAt(const rs::TemplateRef& fire, const rs::Ref<rs::Transform>& where);

    bool f1 = false;  // the last spawn was made at an "l" marker
    bool f2 = false;  // ... at an "r" marker
};

extern const rs::Family<RollingZombie> rollingZombies;
