/*
 * Adds the hazard behaviours to the registry: the timed bombs and the bomb spawners each go in as
 * one table, the other classes singly, under a string equal to the class name.
 */
#include "hazards/Register.h"

#include "hazards/BombCounter.h"
#include "hazards/BombSpawners.h"
#include "hazards/BreakableBlock.h"
#include "hazards/ContactBombs.h"
#include "hazards/TimedBombs.h"
#include "platform/data/Registry.h"

void registerHazardBehaviours(rs::Registry& r) {
    r.add(timedBombs);  // forsmallbomb, forsmallbomb1 ... forsmallbomb4, expscript, expscript1, forboss4bomb
    r.add<bombscript>("bombscript");
    r.add<zombiscript2>("zombiscript2");
    r.add<fordongdestroy>("fordongdestroy");
    r.add(bombSpawners);  // bombintintite, bombintintite1, bombintintite2
    r.add<bombcounter>("bombcounter");
}
