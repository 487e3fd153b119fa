#pragma once
// The turn markers a roller meets at the ends of its patrol: "l" sends it right (`mu`), "r" sends
// it left (`mn`); any other tag changes nothing.

#include <string>

#include "play/Tags.h"

inline void turnAtMarker(const std::string& tag, bool& mu, bool& mn) {
    if (tag != tags::turnLeft && tag != tags::turnRight) return;
    mu = tag == tags::turnLeft;
    mn = !mu;
}
