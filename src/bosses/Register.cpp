#include "bosses/Register.h"

#include "bosses/GlidingFollowers.h"
#include "bosses/HaltingBosses.h"
#include "bosses/RollingBoss.h"
#include "bosses/RollingChasers.h"
#include "platform/data/Registry.h"

void registerBossBehaviours(rs::Registry& r) {
    r.add(rollingChasers);    // aimovetowardplayer, aimovetowardplayer1, aimovetowardplayer2
    r.add(glidingFollowers);  // fallowplayer, fallowplayer1, fallowplayer2
    r.add<level1bossnew>("level1bossnew");
    r.add<BossManger>("BossManger");
    r.add<bosslevel3>("bosslevel3");
    r.add<bosslevel4>("bosslevel4");
}
