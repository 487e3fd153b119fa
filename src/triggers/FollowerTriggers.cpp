/*
 * Sets the referenced follower gliding when the ball enters. The class named in the row serves
 * only the check on start; an entry sets `isfallow` on whichever follower is referenced, and an
 * empty reference is skipped.
 */
#include "triggers/FollowerTriggers.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"

const rs::Family<FollowerSwitch> followerSwitches{
    RS_MEMBER(fallowo, {.follower = "fallowplayer"}),
    RS_MEMBER(fallowr, {.follower = "fallowplayer1"}),
    RS_MEMBER(fallowb, {.follower = "fallowplayer2"}),
};

void FollowerSwitch::reflect(rs::Reflect& r) { RS_FIELDS(r, myfallow); }

void FollowerSwitch::onStart() { warnOtherFollowerKind(*this, myfallow.get(), row_.follower); }

void FollowerSwitch::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::player && myfallow) myfallow->isfallow = 1;
}
