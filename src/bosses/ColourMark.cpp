#include "bosses/ColourMark.h"

#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

void ColourMark::reflect(rs::Reflect& r) { RS_FIELDS(r, upright); }

void ColourMark::onStart() {
    sprite_.reset(entity().get<rs::Sprite>());
    refresh();
}

// Every frame: the settings screen may switch the marks while a level is paused behind it.
void ColourMark::onFrame() { refresh(); }

void ColourMark::refresh() {
    if (sprite_) sprite_->visible = store().get(keys::colourmarksoff) != 1;
    if (upright && entity().transform().rotation() != 0) entity().transform().setRotation(0);
}
