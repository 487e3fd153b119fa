/*
 * Adds the boss behaviours to the registry under the names by which scenes refer to them. Single
 * classes are added with their name spelled out here, related ones as a whole family.
 */
#include "bosses/Register.h"

#include "bosses/BossHands.h"
#include "bosses/GlidingFollowers.h"
#include "bosses/HandBoss.h"
#include "bosses/HaltingBosses.h"
#include "bosses/BossWaves.h"
#include "bosses/ContactCountingBoss.h"
#include "bosses/GlidingFollowers.h"
#include "bosses/MinionGatedBoss.h"
#include "bosses/RollingBoss.h"
#include "bosses/RollingChasers.h"
#include "bosses/StandingScoreBoss.h"
#include "bosses/SwitchArming.h"
#include "bosses/SwitchBoss.h"
#include "platform/data/Registry.h"

void registerBossBehaviours(rs::Registry& r) {
    // A family brings its own member table, so a new chaser variant is a row in that table and
    // needs no further line here. A class added by itself needs its own line.
    r.add(rollingChasers);    // aimovetowardplayer, aimovetowardplayer1, aimovetowardplayer2
    r.add(glidingFollowers);  // fallowplayer, fallowplayer1, fallowplayer2
    r.add<level1bossnew>("level1bossnew");
    r.add<BossManger>("BossManger");
    r.add(armingPads);  // redoff, greenoff
    r.add(padLamps);    // reds, greens
    r.add<boss4>("boss4");
    r.add<boss1>("boss1");
    r.add<forboss1>("forboss1");
    r.add<boss2>("boss2");
    r.add(bossHands);  // handdestroy, handdestroy1
    r.add<bosslevel3>("bosslevel3");
    r.add<bosslevel4>("bosslevel4");
    r.add<bossno1>("bossno1");
    r.add<zboss1>("zboss1");
    r.add<boss3>("boss3");
    r.add<bosscontrollevel4>("bosscontrollevel4");
}
