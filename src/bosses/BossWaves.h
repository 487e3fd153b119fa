#pragma once
// The wave controller of the contact-counting fight: it reads "mylagcounter" every
// physics step and turns counts 1 to 5 into icons taken down and waves of minions
// let loose, and a count past 5 into "level48score" 15 and the end of `myobject`.
// Each count's action happens once, however long the count holds.

#include <cstdint>

#include "platform/core/Behaviour.h"

class bosscontrollevel4 final : public rs::Behaviour {
public:
    rs::Ref<rs::Entity> f1, f2, f3, f4, f5, f6;  // icons, destroyed as the count climbs
    rs::Ref<rs::Entity> z2, z3, z4, z5, z6;      // minions, inactive until their wave
    rs::Ref<rs::Entity> t1, t2, t3;              // at count 5: t1 off, t2 and t3 on
    rs::Ref<rs::Entity> myobject;                // destroyed past count 5
    int32_t mycounter = 0;                       // "mylagcounter" as of the last step

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    void act(int32_t count);
    rs::Sequence DelaySomething1(double after, int firstWave, int lastWave);  // a wave after its delay
    rs::Ref<rs::Entity>& minion(int k);

    uint32_t done_ = 0;  // bit n: the action of count n (6: past 5) has happened
};
