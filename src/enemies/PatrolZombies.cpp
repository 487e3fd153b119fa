#include "enemies/PatrolZombies.h"

#include "play/AnimParams.h"

namespace {

using Drive = ZombieTraits::Drive;
using Look = ZombieTraits::MarkerLook;
using Shape = ZombieTraits::Shape;

constexpr rs::Vec2 lightPush{2700, 2300};

constexpr ZombieTraits clonezomRow{};

constexpr ZombieTraits level2zombieRow{.driveFlagsVisible = true};

constexpr ZombieTraits level2zombiestaticRow{
    .drive = Drive::None, .startAspeed = std::nullopt, .markerLook = Look::None};

constexpr ZombieTraits clonezom1Row{
    .drive = Drive::None, .startAspeed = std::nullopt, .markerLook = Look::None, .sidePush = lightPush};

constexpr ZombieTraits clonezom5Row{
    .drive = Drive::None, .startAspeed = 0.0f, .markerLook = Look::None, .blastField = nullptr};

constexpr ZombieTraits zombiscript1Row{
    .rolls = true, .startAspeed = std::nullopt, .markerLook = Look::None, .sidePush = lightPush,
    .deathValue = 1, .blastField = nullptr};

constexpr ZombieTraits escriptRow{
    .drive = Drive::Velocity, .markerLook = Look::FlipSprite, .sidePush = lightPush,
    .deathParam = anim::opo, .deathValue = 1, .blastField = nullptr, .shape = Shape::None, .hasDestroy = false};

}  // namespace

clonezom::clonezom() : WalkingZombie(clonezomRow) {}
level2zombie::level2zombie() : WalkingZombie(level2zombieRow) {}
level2zombiestatic::level2zombiestatic() : WalkingZombie(level2zombiestaticRow) {}
clonezom1::clonezom1() : WalkingZombie(clonezom1Row) {}
clonezom5::clonezom5() : WalkingZombie(clonezom5Row) {}
zombiscript1::zombiscript1() : WalkingZombie(zombiscript1Row) {}
escript::escript() : WalkingZombie(escriptRow) {}
