#pragma once
// Turns drawn shapes into coloured triangles, in the command's own units
// (world or canvas). Backend-independent, so the window backend only maps
// vertices to pixels, and tests can check what a shape covers.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

struct Vertex {
    Vec2 pos;
    Color color;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
    void clear() {
        vertices.clear();
        indices.clear();
    }
    size_t triangles() const { return indices.size() / 3; }
};

// Appends the triangles of a shape command (not Text) with its face, clipped
// to its fill amount. A command with nothing to show appends nothing.
void tessellate(const DrawCommand& c, Mesh& out);
// The same in two halves: the shape in its own units (around 0, not yet flipped, turned or
// moved), and that shape placed where the command puts it.
void shapeMesh(const DrawCommand& c, Mesh& local);
void placeMesh(const DrawCommand& c, const Mesh& local, Mesh& out);

// Ear clipping of a simple outline (either winding); indices into `outline`.
// False, with nothing appended, when fewer than three usable points remain.
bool triangulate(const std::vector<Vec2>& outline, std::vector<int>& indices);

// Whether a point lies inside any triangle of the mesh (tests, hit checks).
bool meshContains(const Mesh& m, Vec2 p);

}  // namespace rs
