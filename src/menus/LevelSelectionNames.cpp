/*
 * Composes every scene-facing name once, on first use, and hands out references into that one
 * table by level counted from 1.
 */
#include "menus/LevelSelectionNames.h"

#include <array>

namespace menus {

namespace {

struct Names {
    std::array<std::string, kLevels> buttons;
    std::array<std::string, kLevels * kRatings> marks;
    std::array<std::string, kHandlers> handlers;

    Names() {
        for (int level = 1; level <= kLevels; ++level) {
            // Level 17 gives world 1 and position 2: its button is "c2", and its mark for rating 3
            // is "m23star" in slot 50.
            const int world = (level - 1) / kLevelsPerWorld;
            const std::string position = std::to_string((level - 1) % kLevelsPerWorld + 1);
            buttons[level - 1] = kButtonLetters[world] + position;
            for (int rating = 1; rating <= kRatings; ++rating)
                marks[(level - 1) * kRatings + rating - 1] =
                    kMarkLetters[world] + position + std::to_string(rating) + "star";
        }
        for (int level = 1; level <= kHandlers; ++level) handlers[level - 1] = "l" + std::to_string(level);
    }
};

const Names& names() {
    // Built on the first call and kept until the program exits, so the returned references stay
    // valid.
    static const Names n;
    return n;
}

}  // namespace

// A level outside 1..120 makes at() throw std::out_of_range.
const std::string& levelButtonName(int level) { return names().buttons.at(level - 1); }

// Only the combined index is checked, so the caller must keep the rating within 1..3.
const std::string& ratingMarkName(int level, int rating) {
    return names().marks.at((level - 1) * kRatings + rating - 1);
}

const std::string& levelHandlerName(int level) { return names().handlers.at(level - 1); }

}  // namespace menus
