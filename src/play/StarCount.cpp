/*
 * Polls the stored star number each frame and rewrites the HUD text only when the string differs.
 */
#include "play/StarCount.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/LevelTime.h"

void StarCount::reflect(rs::Reflect& r) { RS_FIELDS(r, count, fill); }

void StarCount::onFrame() {
    const int32_t stars = store().get(keys::star);
    if (count) {
        std::string shown = std::to_string(std::clamp(stars, 0, play::kStarsPerLevel)) + " / " + std::to_string(play::kStarsPerLevel);
        if (count->text != shown) count->text = std::move(shown);
    }
    // Exactly 15 leaves the bar alone; 16 or more forces it full.
    if (fill && stars > play::kStarsPerLevel) fill->fillAmount = 1;
}
