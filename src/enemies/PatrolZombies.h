#pragma once
// The walking zombies that follow the skeleton with only constants changed.
// Their differences are the rows of the family's table in PatrolZombies.cpp.

#include "enemies/WalkingZombie.h"
#include "platform/data/Family.h"

// The skeleton itself: drives by force between the markers.
class clonezom final : public rs::Member<WalkingZombie, clonezom> {};
// As clonezom; the scene sees the drive flags.
class level2zombie final : public rs::Member<WalkingZombie, level2zombie> {};
// Stands where it was placed and never writes "aspeed".
class level2zombiestatic final : public rs::Member<WalkingZombie, level2zombiestatic> {};
// Stands still, never writes "aspeed", pushes (2700, 2300).
class clonezom1 final : public rs::Member<WalkingZombie, clonezom1> {};
// Stands still, "aspeed" 0 on start only, no blast effect.
class clonezom5 final : public rs::Member<WalkingZombie, clonezom5> {};
// Rolls while it drives, dies with "zstate" 1, pushes (2700, 2300), no blast effect.
class zombiscript1 final : public rs::Member<WalkingZombie, zombiscript1> {};
// Driven by velocity, flips its sprite at the markers, "opo" 1 when stomped,
// removed 0.5 s after the stomp; no shape step, no blast, no `destroy`.
class escript final : public rs::Member<WalkingZombie, escript> {};

extern const rs::Family<WalkingZombie> patrolZombies;
