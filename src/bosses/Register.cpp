#include "bosses/Register.h"

#include "bosses/BossWaves.h"
#include "bosses/ContactCountingBoss.h"
#include "bosses/GlidingFollowers.h"
#include "bosses/MinionGatedBoss.h"
#include "bosses/RollingBoss.h"
#include "bosses/RollingChasers.h"
#include "platform/data/Registry.h"

void registerBossBehaviours(rs::Registry& r) {
    r.add(rollingChasers);    // aimovetowardplayer, aimovetowardplayer1, aimovetowardplayer2
    r.add(glidingFollowers);  // fallowplayer, fallowplayer1, fallowplayer2
    r.add<level1bossnew>("level1bossnew");
    r.add<BossManger>("BossManger");
    r.add<bossno1>("bossno1");
    r.add<zboss1>("zboss1");
    r.add<boss3>("boss3");
    r.add<bosscontrollevel4>("bosscontrollevel4");
}
