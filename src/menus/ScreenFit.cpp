#include "menus/ScreenFit.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

void ratio::reflect(rs::Reflect& r) { RS_FIELDS(r, myhight); }

// A sprite of no width cannot be stretched to anything: it counts as none.
void ratio::onCreate() {
    const rs::Sprite* sprite = entity().get<rs::Sprite>();
    spriteWidth_ = sprite ? sprite->ownSize().x : 0.0f;
    if (!(spriteWidth_ > 0)) {
        game().log().error(game().scene().path + ": entity '" + entity().id() + "': ratio: Sprite is null.");
        state_ = State::NoSprite;
        return;
    }
    if (fit()) state_ = State::Fitted;
}

// The camera of a level is switched on after this entity was created: fit once it is there.
void ratio::onFrame() {
    if (state_ == State::Waiting && fit()) state_ = State::Fitted;
}

bool ratio::fit() {
    const rs::Camera* cam = cameraLookup_.get(game());
    if (!cam) return false;
    if (cam->aspect < 1)
        game().log().warn(game().scene().path + ": entity '" + entity().id() +
                          "': ratio: Portrait screen means SpriteBackground has a gap at the bottom!");
    rs::Transform& t = entity().transform();
    t.localScale = {2 * cam->orthographicSize * cam->aspect / spriteWidth_, myhight, 1};
    t.setLocalPosition({0, 0, 100});
    return true;
}
