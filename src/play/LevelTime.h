#pragma once
// What a finished level is worth and how long it took, as the level-complete
// card and the level selection show it.

#include <cstdint>
#include <string>

namespace play {

inline constexpr int32_t kStarsPerLevel = 15;

// The marks the stars of one run earn: 1 from 5 stars, 2 from 10, 3 from 15 (the rating
// that is kept never goes down; this is what the run itself earned).
int marksFor(int32_t stars);

// "0:42.37": minutes, seconds and hundredths of a time in milliseconds.
std::string formatLevelTime(int32_t milliseconds);

}  // namespace play
