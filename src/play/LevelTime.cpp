/*
 * Turns a run's stars into marks and its milliseconds into text.
 */
#include "play/LevelTime.h"

#include <cstdio>

namespace play {

int marksFor(int32_t stars) {
    if (stars >= 15) return 3;
    if (stars >= 10) return 2;
    if (stars >= 5) return 1;
    return 0;
}

std::string formatLevelTime(int32_t ms) {
    if (ms < 0) ms = 0;
    char out[32];
    // Integer division truncates: 83456 ms gives 1, 23 and 45, so "1:23.45".
    std::snprintf(out, sizeof out, "%d:%02d.%02d", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
    return out;
}

}  // namespace play
