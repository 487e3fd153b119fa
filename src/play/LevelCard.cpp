/*
 * Fills the card from one run's results and activates it last, so the marks and texts are in place
 * when it appears.
 */
#include "play/LevelCard.h"

#include <algorithm>
#include <array>

#include "platform/core/Reflect.h"
#include "play/LevelTime.h"

void LevelCard::reflect(rs::Reflect& r) { RS_FIELDS(r, mark1, mark2, mark3, stars, time, best, hides, earned, missed); }

void LevelCard::show(int32_t starsGot, int32_t ms, int32_t previousBest) {
    // With 12 stars marksFor gives 2, so mark1 and mark2 take the earned colour and mark3 the
    // missed one.
    marks_ = play::marksFor(starsGot);
    const std::array<rs::Image*, 3> marks{mark1.get(), mark2.get(), mark3.get()};
    for (int i = 0; i < 3; ++i)
        if (marks[size_t(i)]) marks[size_t(i)]->color = i < marks_ ? earned : missed;
    if (stars)
        stars->text = std::to_string(std::clamp(starsGot, 0, play::kStarsPerLevel)) + " / " +
                      std::to_string(play::kStarsPerLevel) + " stars";
    if (time) time->text = "Time " + play::formatLevelTime(ms);
    if (best) {
        // Needs the best time from before this run was stored; an equal time is no record and
        // shows as "Best".
        if (previousBest <= 0) best->text = "First finish!";
        else if (ms < previousBest) best->text = "New best time! (was " + play::formatLevelTime(previousBest) + ")";
        else best->text = "Best " + play::formatLevelTime(previousBest);
    }
    if (hides) hides->setActive(false);
    entity().setActive(true);
}
