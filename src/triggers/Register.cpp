#include "triggers/Register.h"

#include "platform/data/Registry.h"
#include "triggers/ArenaLocks.h"
#include "triggers/FollowerTriggers.h"
#include "triggers/PressurePads.h"
#include "triggers/RollingHazards.h"
#include "triggers/TimedGates.h"

void registerTriggerBehaviours(rs::Registry& r) {
    r.add(followerSwitches);  // fallowo, fallowr, fallowb
    r.add(pressurePads);      // passvarible, passvarible1, passvarible2, passvarible3, passvarible4
    r.add(arenaLocks);        // blockins, blockins1
    r.add(timedGates);        // blankingnew, blankingnew1
    r.add(rollingHazards);    // desit, desit1, desit2, desit3, desit4
}
