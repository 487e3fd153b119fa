#pragma once
// The minions of the world-3 boss: walking zombies that the boss lets out one per
// stomp. A minion finds the ball after 0.2 s, takes its health icon (`heart`) with
// it when stomped, and as it is removed ends the boss's halt: the boss slides on
// in its remembered direction, its bound markers (`left`, `right`) back and its
// `antiground` gone. Rows in BossMinions.cpp.

#include "enemies/WalkingZombie.h"
#include "platform/data/Family.h"

class bosslevel3;

class BossMinion : public WalkingZombie {
public:
    rs::Ref<bosslevel3> boss3;
    rs::Ref<rs::Entity> left, right, antiground, heart;

    void reflect(rs::Reflect& r) override;

protected:
    using WalkingZombie::WalkingZombie;
    void onStomp() override;
    void finishDeath() override;

private:
    void releaseBoss();
};

// Its drive flags are the scene's to see.
class level3zombie final : public rs::Member<BossMinion, level3zombie> {};
class spikezombiescript final : public rs::Member<BossMinion, spikezombiescript> {};

extern const rs::Family<BossMinion> bossMinions;
