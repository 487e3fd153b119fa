/*
 * Ties the two behaviour classes to the names the registry knows them by.
 */
#include "player/Register.h"

#include "platform/data/Registry.h"
#include "player/CatControl.h"
#include "player/playerparent.h"

void registerPlayerBehaviours(rs::Registry& r) {
    r.add<CatControl>("CatControl");
    r.add<playerparent>("playerparent");
}
