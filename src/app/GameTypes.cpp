/*
 * Fills one registry with the platform's own types and then the behaviours of each gameplay group,
 * by handing the same object to one register function after another; a new group needs its own
 * header and call here.
 */
#include "app/GameTypes.h"

#include "bosses/ColourBoss.h"
#include "bosses/Register.h"
#include "enemies/Register.h"
#include "hazards/Register.h"
#include "platform/data/PlatformTypes.h"
#include "platform/data/Registry.h"
#include "mechanisms/Register.h"
#include "menus/Register.h"
#include "play/Register.h"
#include "player/Register.h"
#include "triggers/Register.h"

void registerAllTypes(rs::Registry& r) {
    rs::registerPlatformTypes(r);
    registerPlayBehaviours(r);
    registerPlayerBehaviours(r);
    registerMechanismBehaviours(r);
    registerEnemyBehaviours(r);
    registerBossBehaviours(r);
    registerColourBossBehaviours(r);
    registerTriggerBehaviours(r);
    registerHazardBehaviours(r);
    registerMenuBehaviours(r);
}
