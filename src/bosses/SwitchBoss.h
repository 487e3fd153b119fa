#pragma once
// The switch-armed boss (`boss4`): it rolls between its turn markers and can be hurt only
// while it is armed by its red and green pads (bosses/SwitchArming.h). A stomp on the armed
// boss is a hit: the ball bounces, an icon goes, and 0.7 s later the pads are off again. A
// stomp on the unarmed boss, or running into it, hurts the ball. Seven hits, or a ring
// tagged "timercircle", kill it. This fight gives no stars of its own.
//
// The boss is the walking skeleton (enemies/WalkingZombie.h: the roll, the markers, the
// ring, the timed death) with its own contact with the ball.

#include "bosses/SwitchArming.h"
#include "enemies/WalkingZombie.h"

class boss4 final : public WalkingZombie, public SwitchArming {
public:
    static constexpr int kHealth = 7;

    boss4();

    rs::Ref<rs::Entity> lastend;  // removed with `orgzom` at the end of the death
    rs::Ref<rs::Entity> f1, f2, f3, f4, f5, f6, f7;

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;

protected:
    void onSetUp() override;
    void onPlayerContact() override;
    void beforeKillReport() override;
    void finishDeath() override;

private:
    void hit();
    rs::Ref<rs::Entity>& icon(int k);
    rs::Sequence DelaySomething();  // the disarm after a hit
};
