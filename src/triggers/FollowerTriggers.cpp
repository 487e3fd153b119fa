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

// Any follower glides when set loose; one of another kind than the trigger's is named
// once the scene is in place (the colours of a level tell the kinds apart).
void FollowerSwitch::onStart() {
    if (GlidingFollower* f = myfallow.get(); f && f->typeName() != row_.follower)
        game().log().warn(game().scene().path + ": entity '" + entity().id() + "': " + typeName() +
                          ".myfallow: '" + f->entity().id() + "' is a " + f->typeName() + ", not a " +
                          row_.follower);
}

void FollowerSwitch::onTriggerEnter(rs::Entity& other) {
    if (other.tag() == tags::player && myfallow) myfallow->isfallow = 1;
}
