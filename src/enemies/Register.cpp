#include "enemies/Register.h"

#include "enemies/BossMinions.h"
#include "enemies/BombDroppers.h"
#include "enemies/ChasingZombie.h"
#include "enemies/ColourZombies.h"
#include "enemies/CubeZombies.h"
#include "enemies/PatrolZombies.h"
#include "enemies/RollingZombies.h"
#include "enemies/SignalZombie.h"
#include "enemies/StoreZombies.h"
#include "platform/data/Registry.h"

void registerEnemyBehaviours(rs::Registry& r) {
    // clonezom, level2zombie, level2zombiestatic, clonezom1, clonezom5, zombiscript1, escript
    r.add(patrolZombies);
    // blueredyellowzombie, bosslevel2, redyellow, blueredjump, blueyellowjump, colorboss2new
    r.add(colourZombies);
    // zombiscript12, bombzombiescript, Firezombie
    r.add(rollingZombies);
    // cubezombie1, cubezombie2, cubezombie3, cubezombie4
    r.add(cubeZombies);
    r.add<clonezom2>("clonezom2");
    // level3zombie, spikezombiescript
    r.add(bossMinions);
    // clonezom3, bombzombie4, clonezom4
    r.add(bombDroppers);
    // zombiejump
    r.add(chasingZombies);
    // zombiscript, fallowbomby, fallowbomby1, fallowbomby2, zombiscriptforboss3, zomhead
    r.add(storeZombies);
}
