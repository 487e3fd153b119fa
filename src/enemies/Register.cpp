#include "enemies/Register.h"

#include "enemies/PatrolZombies.h"
#include "platform/data/Registry.h"

void registerEnemyBehaviours(rs::Registry& r) {
    r.add<clonezom>("clonezom");
    r.add<level2zombie>("level2zombie");
    r.add<level2zombiestatic>("level2zombiestatic");
    r.add<clonezom1>("clonezom1");
    r.add<clonezom5>("clonezom5");
    r.add<zombiscript1>("zombiscript1");
    r.add<escript>("escript");
}
