#pragma once
// Shapes turned into triangles once. Most of what a frame draws looks as it did in the last
// one (the ground, the scenery, the buttons; a rolling ball only turns): a command whose shape,
// size, colour, face and fill are those of the command at its place last frame keeps its
// triangles, and only placing them where it stands is done again.

#include <vector>

#include "platform/render/Geometry.h"

namespace rs {

class MeshCache {
public:
    // The shape of the frame's command at `place` in its own units (see shapeMesh).
    const Mesh& shape(size_t place, const DrawCommand& c);
    // A frame drew `count` commands: places beyond are let go.
    void endFrame(size_t count);

private:
    struct Entry {
        ShapeKind shape = ShapeKind::Text;
        Vec2 size;
        Color color;
        int face = 0;
        float fill = 1;
        std::vector<Vec2> points;
        Mesh mesh;
        bool made = false;
        bool same(const DrawCommand& c) const;
    };
    std::vector<Entry> entries_;
};

}  // namespace rs
