/*
 * Reads a stored time in milliseconds once at start and writes it, formatted, into the Text on the
 * same entity.
 */
#include "menus/BestTimeLabel.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Text.h"
#include "play/Keys.h"
#include "play/LevelTime.h"

void BestTimeLabel::reflect(rs::Reflect& r) { RS_FIELDS(r, levelnumber); }

void BestTimeLabel::onStart() {
    rs::Text* text = entity().get<rs::Text>();
    if (!text) {
        game().log().error(game().scene().path + ": entity '" + entity().id() + "': BestTimeLabel: no Text on this entity to show the time");
        return;
    }
    // An empty `levelnumber` skips the store and counts as 0, which gives a blank label.
    const int32_t ms = levelnumber.empty() ? 0 : store().get(keys::bestTimeKey(levelnumber));
    text->text = ms > 0 ? play::formatLevelTime(ms) : "";
}
