#pragma once
// The signal-light zombie `clonezom2`: a walking zombie with a red and a green
// light that take turns every 3 s (red for the first 4 s). Green, it is the
// skeleton zombie with the soft side push. Red, any touch of the ball makes it
// explode: the ball is thrown off, the zombie stays as an invisible solid block
// and its blast entities fly free; the level manager hears nothing of it. After
// each turn it surges (drive 30 for a second, then 20).

#include "enemies/WalkingZombie.h"
#include "platform/core/Math.h"

class clonezom2 final : public WalkingZombie {
public:
    rs::Ref<rs::Entity> blasteffects;  // inactive child; detached and shown at the explosion
    rs::Ref<rs::Entity> cirobject;     // child hidden on start; detached and shown at the explosion
    rs::Ref<rs::Entity> redlight;
    rs::Ref<rs::Entity> greenlight;

    clonezom2();
    void reflect(rs::Reflect& r) override;

private:
    void onSetUp() override;
    void onPlayerFound() override { run(firstGreen()); }
    void onTurn(bool towardRight) override { run(towardRight ? DelaySomethinga() : DelaySomethingb()); }
    void onPlayerContact() override;
    void onStomp() override;

    void explode(rs::Vec2 push);
    void showLights(bool red, bool green);
    rs::Sequence firstGreen();  // the rest of the find-player wait: 3 s more of red
    rs::Sequence FF1() { return lightPhase(false); }  // green phase
    rs::Sequence FF2() { return lightPhase(true); }   // red phase
    rs::Sequence lightPhase(bool red);                 // 3 s of one light, then the other
    rs::Sequence DelaySomethinga();  // surge after an "l" marker
    rs::Sequence DelaySomethingb() { return DelaySomethinga(); }  // the same after an "r" marker

    bool redl = false;
    bool greenl = false;
};
