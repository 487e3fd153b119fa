#include "triggers/Register.h"

#include "platform/data/Registry.h"
#include "triggers/ArenaLocks.h"
#include "triggers/BossGates.h"
#include "triggers/CameraTriggers.h"
#include "triggers/FollowerTriggers.h"
#include "triggers/PressurePads.h"
#include "triggers/RemovalTriggers.h"
#include "triggers/RevealTriggers.h"
#include "triggers/RollingHazards.h"
#include "triggers/SpawnTriggers.h"
#include "triggers/TimedGates.h"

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
    r.add(pressurePads);          // passvarible, passvarible1, passvarible2, passvarible3, passvarible4
    r.add(arenaLocks);            // blockins, blockins1
    r.add(timedGates);            // blankingnew, blankingnew1
    r.add(rollingHazards);        // desit, desit1, desit2, desit3, desit4
}
