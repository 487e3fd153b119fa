#include "enemies/Register.h"

#include "enemies/ColourZombies.h"
#include "enemies/PatrolZombies.h"
#include "platform/data/Registry.h"

void registerEnemyBehaviours(rs::Registry& r) {
    // clonezom, level2zombie, level2zombiestatic, clonezom1, clonezom5, zombiscript1, escript
    r.add(patrolZombies);
    // blueredyellowzombie, bosslevel2, redyellow, blueredjump, blueyellowjump, colorboss2new
    r.add(colourZombies);
}
