/*
 * Adds the mechanism behaviours to the registry it is given. Related classes go in together
 * through one table object, while the others are added singly under a string equal to their class
 * name.
 */
#include "mechanisms/Register.h"

#include "mechanisms/DirectionZones.h"
#include "mechanisms/Doors.h"
#include "mechanisms/FollowPath.h"
#include "mechanisms/ForceDrives.h"
#include "mechanisms/ForcePads.h"
#include "mechanisms/Gears.h"
#include "mechanisms/LiftDrop.h"
#include "mechanisms/MovementPath.h"
#include "mechanisms/Shuttle.h"
#include "platform/data/Registry.h"

void registerMechanismBehaviours(rs::Registry& r) {
    // addforceonplayer, addforceangle, addforceonbomb, addforceonplayer1, addforceonplayer2, addforceonplayer3
    r.add(forcePads);
    // Declared beside the force pads but not derived from ForcePad, so the family does not cover
    // it.
    r.add<canstanforce>("canstanforce");
    // formovbleblock, forwheel, updownforce
    r.add(forceDrives);
    // trans, trans1
    r.add(directionZones);
    r.add<mb>("mb");
    r.add<MovementPath>("MovementPath");
    r.add<FollowPath>("FollowPath");
    r.add<rotateit>("rotateit");
    r.add<passrotate>("passrotate");
    r.add<GearControl>("GearControl");
    r.add<GC>("GC");
    r.add<news>("news");
    // open, open1, open2
    r.add(doors);
}
