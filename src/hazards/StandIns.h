#pragma once
// Stand-in, until the doors join the game, for the door the bomb spawners
// drive: the smallest form of it that they need. The real one replaces this
// file (and its line in Register.cpp) as it lands.
//
// The class name is the C library's `open`: a file that sees <fcntl.h>
// must not include this header.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

// A door driven through `isopen`: 1 moves toward `t1`, 2 toward `t2`, by at most
// `step` a physics step; 0 stays.
class open : public rs::Behaviour {
public:
    int32_t isopen = 0;
    rs::Ref<rs::Transform> t1, t2;
    float step = 10;

    void reflect(rs::Reflect& r) override;
    void onPhysicsStep() override;
};
