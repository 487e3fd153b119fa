#pragma once
// The scene-facing names of the level selection: 120 level buttons ("b1" ... "z15"),
// 360 rating marks ("l11star" ... "z153star") and the press handlers ("l1" ... "l122").

#include <string>

namespace menus {

inline constexpr int kWorlds = 8;
inline constexpr int kLevelsPerWorld = 15;
inline constexpr int kLevels = kWorlds * kLevelsPerWorld;  // 120
inline constexpr int kHandlers = kLevels + 2;              // plus 121 and 122
inline constexpr int kRatings = 3;

// Worlds 1-4 name their buttons and their marks with different letters.
inline constexpr char kButtonLetters[kWorlds] = {'b', 'c', 'd', 'e', 'u', 'v', 'y', 'z'};
inline constexpr char kMarkLetters[kWorlds] = {'l', 'm', 'o', 'p', 'u', 'v', 'y', 'z'};

// level 1..120
const std::string& levelButtonName(int level);
// level 1..120, rating 1..3
const std::string& ratingMarkName(int level, int rating);
// level 1..122
const std::string& levelHandlerName(int level);

}  // namespace menus
