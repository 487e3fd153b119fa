#pragma once
// The walking zombies that follow the skeleton with only constants changed.
// Their differences are the rows of PatrolZombies.cpp.

#include "enemies/WalkingZombie.h"

// The skeleton itself: drives by force between the markers.
class clonezom final : public WalkingZombie {
public:
    clonezom();
    using WalkingZombie::destroy;
};

// As clonezom; the scene sees the drive flags.
class level2zombie final : public WalkingZombie {
public:
    level2zombie();
    using WalkingZombie::destroy;
};

// Stands where it was placed and never writes "aspeed".
class level2zombiestatic final : public WalkingZombie {
public:
    level2zombiestatic();
    using WalkingZombie::destroy;
};

// Stands still, never writes "aspeed", pushes (2700, 2300).
class clonezom1 final : public WalkingZombie {
public:
    clonezom1();
    using WalkingZombie::destroy;
};

// Stands still, "aspeed" 0 on start only, no blast effect.
class clonezom5 final : public WalkingZombie {
public:
    clonezom5();
    using WalkingZombie::destroy;
};

// Rolls while it drives, dies with "zstate" 1, pushes (2700, 2300), no blast effect.
class zombiscript1 final : public WalkingZombie {
public:
    zombiscript1();
    using WalkingZombie::destroy;
};

// Driven by velocity, flips its sprite at the markers, "opo" 1 when stomped,
// removed 0.5 s after the stomp; no shape step, no blast, no `destroy`.
class escript final : public WalkingZombie {
public:
    escript();
};
