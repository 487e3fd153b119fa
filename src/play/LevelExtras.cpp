/*
 * Shows a blast, or stops the camera following, at the moment the behaviour starts, so enabling or
 * activating it is what triggers the effect.
 */
#include "play/LevelExtras.h"

#include "platform/camera/CameraFollow.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "play/Tags.h"

void beactive::reflect(rs::Reflect& r) { r("blasteffect", blasteffect); }

void beactive::onStart() {
    if (blasteffect) blasteffect->setActive(true);
}

void camdisable::onStart() {
    rs::Entity* camera = findTagged(tags::mainCamera);
    if (auto* follow = camera ? camera->get<rs::CameraFollow>() : nullptr) {
        // Disabling the follow component leaves the camera itself running, so the view stays where
        // it was.
        follow->setEnabled(false);
        return;
    }
    game().log().warn(game().scene().path + ": entity '" + entity().id() +
                      "': camdisable: no active entity tagged \"MainCamera\" with a CameraFollow to stop");
}
