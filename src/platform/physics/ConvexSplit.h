#pragma once
// Turns a polygon outline into convex pieces Box2D can take (at most 8
// vertices each, counter-clockwise). Pure geometry, no Box2D.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rs {

struct ConvexSplit {
    std::vector<std::vector<Vec2>> pieces;  // counter-clockwise, 3..maxVertices points each
    std::string error;                      // why the outline was refused (pieces empty)
};

// Accepts a simple outline in either winding, convex or concave. Refuses fewer
// than three distinct points, an outline that crosses itself, or one without area.
ConvexSplit splitIntoConvex(const std::vector<Vec2>& outline, int maxVertices = 8);

// Twice the signed area: positive for counter-clockwise.
float signedArea2(const std::vector<Vec2>& points);

}  // namespace rs
