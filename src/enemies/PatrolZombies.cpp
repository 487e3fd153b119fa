/*
 * Supplies the trait rows that let seven zombie types run on the one WalkingZombie implementation,
 * as a table that registerEnemyBehaviours hands to the registry.
 */
#include "enemies/PatrolZombies.h"

#include "play/AnimParams.h"

namespace {
using Drive = ZombieTraits::Drive;
using Look = ZombieTraits::MarkerLook;
using Shape = ZombieTraits::Shape;
constexpr rs::Vec2 lightPush = lightSidePush;
}  // namespace

// A trait left out of a row keeps its ZombieTraits default, so changing a default there changes
// every row that omits it; clonezom, with an empty row, takes them all. Designated initialisers
// must follow the order in which ZombieTraits declares its fields.
const rs::Family<WalkingZombie> patrolZombies{
    RS_MEMBER(clonezom, {}),
    RS_MEMBER(level2zombie, {.driveFlagsVisible = true}),
    RS_MEMBER(level2zombiestatic, {.drive = Drive::None, .startAspeed = std::nullopt, .markerLook = Look::None}),
    RS_MEMBER(clonezom1, {.drive = Drive::None, .startAspeed = std::nullopt, .markerLook = Look::None,
                          .sidePush = lightPush}),
    RS_MEMBER(clonezom5, {.drive = Drive::None, .startAspeed = 0.0f, .markerLook = Look::None, .blastField = nullptr}),
    RS_MEMBER(zombiscript1, {.rolls = true, .startAspeed = std::nullopt, .markerLook = Look::None,
                             .sidePush = lightPush, .deathValue = 1, .blastField = nullptr}),
    RS_MEMBER(escript, {.drive = Drive::Velocity, .markerLook = Look::FlipSprite, .sidePush = lightPush,
                        .deathParam = anim::opo, .deathValue = 1, .blastField = nullptr, .shape = Shape::None,
                        .hasDestroy = false}),
};
