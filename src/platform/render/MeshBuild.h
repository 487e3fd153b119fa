#pragma once
// Small helpers that append filled primitives to a mesh (shapes and faces).

#include <vector>

#include "platform/render/Geometry.h"

namespace rs::mesh {

// A convex outline, as a fan from its first point.
void fan(Mesh& m, const std::vector<Vec2>& convex, Color c);
// Any simple outline (ear clipping).
void polygon(Mesh& m, const std::vector<Vec2>& outline, Color c);
void ellipse(Mesh& m, Vec2 centre, Vec2 radii, Color c, int segments = 24);
void rect(Mesh& m, Vec2 lo, Vec2 hi, Color c);
void line(Mesh& m, Vec2 a, Vec2 b, float width, Color c);
void polyline(Mesh& m, const std::vector<Vec2>& points, float width, Color c);
// Points of an elliptic arc from a0 to a1 (degrees, counter-clockwise from +x).
std::vector<Vec2> arc(Vec2 centre, Vec2 radii, float a0, float a1, int segments);

}  // namespace rs::mesh
