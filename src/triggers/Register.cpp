#include "triggers/Register.h"

#include "platform/data/Registry.h"
#include "triggers/FollowerTriggers.h"

void registerTriggerBehaviours(rs::Registry& r) {
    r.add(followerSwitches);  // fallowo, fallowr, fallowb
}
