// Drawn shapes: what each kind covers, flipping, rotation, fill amounts,
// faces, and outlines that could hang or crash a naive triangulator.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Faces.h"
#include "platform/render/Geometry.h"
#include "platform/render/MeshCache.h"

using namespace rs;

namespace {

DrawCommand shape(ShapeKind k, Vec2 size = {2, 2}) {
    DrawCommand c;
    c.shape = k;
    c.position = {10, 5};
    c.size = size;
    c.color = {1, 0, 0, 1};
    return c;
}

Mesh meshOf(const DrawCommand& c) {
    Mesh m;
    tessellate(c, m);
    return m;
}

// Every vertex inside the command's box (plus a margin), relative to its centre.
bool withinBox(const Mesh& m, Vec2 centre, Vec2 half) {
    for (const Vertex& v : m.vertices)
        if (std::fabs(v.pos.x - centre.x) > half.x + 1e-4f || std::fabs(v.pos.y - centre.y) > half.y + 1e-4f) return false;
    return true;
}

}  // namespace

TEST(Geometry, EveryShapeCoversItsMiddleAndStaysInItsBox) {
    struct Case {
        ShapeKind kind;
        Vec2 inside;   // offset from the centre that must be covered
        Vec2 outside;  // offset inside the box that must not be
    } cases[] = {
        {ShapeKind::Circle, {0.9f, 0}, {0.95f, 0.95f}},
        {ShapeKind::Box, {0.99f, 0.99f}, {1.2f, 0}},
        {ShapeKind::RoundedBox, {0.9f, 0}, {0.99f, 0.99f}},
        {ShapeKind::Star, {0, 0.95f}, {0.6f, 0.6f}},
        {ShapeKind::Heart, {0, -0.8f}, {0, 0.95f}},  // the dip between the lobes stays open
        {ShapeKind::Flag, {0.5f, 0.8f}, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        const DrawCommand cmd = shape(c.kind);
        const Mesh m = meshOf(cmd);
        SCOPED_TRACE(int(c.kind));
        ASSERT_GT(m.triangles(), 0u);
        EXPECT_TRUE(withinBox(m, cmd.position, {1, 1}));
        EXPECT_TRUE(meshContains(m, cmd.position + c.inside));
        EXPECT_FALSE(meshContains(m, cmd.position + c.outside));
    }
}

TEST(Geometry, FlipMirrorsAndRotationTurnsAboutTheCentre) {
    // The flag's pole stands at its left edge; flipped, at its right.
    DrawCommand flag = shape(ShapeKind::Flag);
    EXPECT_TRUE(meshContains(meshOf(flag), {10 - 0.95f, 5 - 0.9f}));
    flag.flipX = true;
    EXPECT_FALSE(meshContains(meshOf(flag), {10 - 0.95f, 5 - 0.9f}));
    EXPECT_TRUE(meshContains(meshOf(flag), {10 + 0.95f, 5 - 0.9f}));

    // A thin bar turned a quarter counter-clockwise stands upright.
    DrawCommand bar = shape(ShapeKind::Box, {4, 0.2f});
    bar.rotation = 90;
    const Mesh m = meshOf(bar);
    EXPECT_TRUE(meshContains(m, {10, 5 + 1.9f}));
    EXPECT_FALSE(meshContains(m, {10 + 1.9f, 5}));
}

TEST(Geometry, FillShowsOnlyItsShareFromTheLeftOrFromTheRightWhenFlipped) {
    DrawCommand bar = shape(ShapeKind::Box, {10, 1});
    bar.fill = 0.3f;
    Mesh m = meshOf(bar);
    EXPECT_TRUE(meshContains(m, {10 - 4.9f, 5}));
    EXPECT_TRUE(meshContains(m, {10 - 2.1f, 5}));
    EXPECT_FALSE(meshContains(m, {10 - 1.9f, 5}));
    bar.flipX = true;
    m = meshOf(bar);
    EXPECT_TRUE(meshContains(m, {10 + 4.9f, 5}));
    EXPECT_FALSE(meshContains(m, {10 - 4.9f, 5}));

    bar.fill = 0;
    EXPECT_EQ(meshOf(bar).triangles(), 0u);
    bar.fill = 1;
    bar.color.a = 0;
    EXPECT_EQ(meshOf(bar).triangles(), 0u) << "a fully transparent shape draws nothing";
}

TEST(Geometry, ConcavePolygonsKeepTheirNotchAndBrokenOutlinesNeitherHangNorCrash) {
    DrawCommand l = shape(ShapeKind::Polygon, {1, 1});
    l.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, counter-clockwise
    Mesh m = meshOf(l);
    EXPECT_TRUE(meshContains(m, {10.5f, 6.5f}));
    EXPECT_TRUE(meshContains(m, {11.5f, 5.5f}));
    EXPECT_FALSE(meshContains(m, {11.5f, 6.5f})) << "the notch of the L";
    std::reverse(l.points.begin(), l.points.end());
    m = meshOf(l);
    EXPECT_FALSE(meshContains(m, {11.5f, 6.5f})) << "clockwise outlines too";
    EXPECT_TRUE(meshContains(m, {10.5f, 6.5f}));

    const std::vector<std::vector<Vec2>> broken = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}},                  // all on one line
        {{0, 0}, {1, 0}, {1, 0}, {0, 0}},          // repeated points
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},          // a bow tie crossing itself
        {{0, 0}, {NAN, 1}, {1, 1}},
    };
    for (const auto& pts : broken) {
        DrawCommand p = shape(ShapeKind::Polygon, {1, 1});
        p.points = pts;
        const Mesh b = meshOf(p);
        for (int i : b.indices) ASSERT_LT(size_t(i), b.vertices.size());
    }
}

TEST(Geometry, EveryFaceDrawsInsideAndAroundItsShape) {
    for (int face : knownFaces()) {
        SCOPED_TRACE(faceName(face));
        DrawCommand plain = shape(ShapeKind::Circle, {2, 2});
        DrawCommand faced = plain;
        faced.face = face;
        const Mesh a = meshOf(plain), b = meshOf(faced);
        EXPECT_GT(b.triangles(), a.triangles());
        // Ears, crowns and fuses may rise above the shape, never far.
        EXPECT_TRUE(withinBox(b, faced.position, {1.0f, 1.75f}));
    }
    EXPECT_FALSE(faceKnown(7));
    DrawCommand unknown = shape(ShapeKind::Circle);
    unknown.face = 7;
    EXPECT_EQ(meshOf(unknown).triangles(), meshOf(shape(ShapeKind::Circle)).triangles());
}

// The window makes a shape's triangles once and places them again while it looks the same.
TEST(Geometry, ACachedShapeIsPlacedAsTessellationPlacesIt) {
    DrawCommand c = shape(ShapeKind::Star, {2, 1});
    c.rotation = 30;
    c.flipX = true;
    c.face = 1;
    c.fill = 0.6f;
    MeshCache cache;
    Mesh placed, fresh;
    placeMesh(c, cache.shape(0, c), placed);
    tessellate(c, fresh);
    ASSERT_EQ(placed.vertices.size(), fresh.vertices.size());
    for (size_t i = 0; i < fresh.vertices.size(); ++i) EXPECT_EQ(placed.vertices[i].pos, fresh.vertices[i].pos);
    EXPECT_EQ(placed.indices, fresh.indices);

    const Mesh* made = &cache.shape(0, c);
    const size_t vertices = made->vertices.size();
    c.position = {-4, 2};
    c.rotation = 90;
    EXPECT_EQ(cache.shape(0, c).vertices.size(), vertices) << "moved and turned: the same triangles";
    c.color = {0, 0, 1, 1};
    EXPECT_EQ(cache.shape(0, c).vertices.front().color, c.color) << "a new colour makes it again";
    c.size = {4, 4};
    Mesh bigger;
    placeMesh(c, cache.shape(0, c), bigger);
    fresh.clear();
    tessellate(c, fresh);
    EXPECT_EQ(bigger.vertices.back().pos, fresh.vertices.back().pos) << "and so does a new size";
}
