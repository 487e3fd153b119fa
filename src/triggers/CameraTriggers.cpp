/*
 * Switches the camera's following off or on, as the row says, each time the ball enters, and logs
 * a warning when no camera is found.
 */
#include "triggers/CameraTriggers.h"

#include "triggers/Missing.h"

const rs::Family<CameraFollowSwitch> cameraFollowSwitches{
    RS_MEMBER(disablefallow, {.follow = false}),
    RS_MEMBER(enblefallow, {.follow = true}),
};

void CameraFollowSwitch::onTriggerEnter(rs::Entity& other) {
    if (other.tag() != tags::player) return;
    if (rs::CameraFollow* follow = Object1.get(game()))
        follow->setEnabled(row_.follow);
    else
        warnMissing(*this, "Object1");
}
