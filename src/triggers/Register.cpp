/*
 * Adds the behaviours to the registry in two ways. A family goes in as one object that brings all
 * its members, so a new row in its table needs no new call here. A class without a family is added
 * by type, together with the name it is registered under.
 */
#include "triggers/Register.h"

#include "platform/data/Registry.h"
#include "triggers/BossGates.h"
#include "triggers/CameraTriggers.h"
#include "triggers/FollowerTriggers.h"
#include "triggers/RemovalTriggers.h"
#include "triggers/RevealTriggers.h"
#include "triggers/SpawnTriggers.h"

void registerTriggerBehaviours(rs::Registry& r) {
    r.add(followerSwitches);      // fallowo, fallowr, fallowb
    r.add(revealTriggers);        // appearother, desother
    r.add<followactive>("followactive");
    r.add(fireCircles);           // firecircle, firecircle1
    r.add<l61>("l61");
    r.add(resourceSpawns);        // l62, NewBehaviourScript
    r.add(cameraFollowSwitches);  // disablefallow, enblefallow
    r.add<destroyother>("destroyother");
    r.add(colourRemovers);        // orangedestoy, reddestroy, bluedestroy
    r.add(bossGates);             // forzomlag, forzomlag1 ... forzomlag5
    r.add<jumping>("jumping");
    r.add<particalsestem>("particalsestem");
}
