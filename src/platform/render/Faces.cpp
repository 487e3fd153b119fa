/*
 * Draws small faces as coloured triangles laid over a sprite's shape. appendFace takes the shape's
 * smaller side as the unit, wraps the target mesh in a FacePainter, and paint picks the drawing by
 * face number. The painter's helpers scale unit coordinates and hand them to the mesh builders,
 * which append, so whatever is painted later lies over what came before. The table and the switch
 * in paint list the same numbers separately and have to be changed together.
 */
#include "platform/render/Faces.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuild.h"

namespace rs {

namespace {

struct FaceInfo {
    int face;
    const char* name;
};

// Face numbers are keys, not positions, so gaps such as 7 to 10 are allowed. An entry with no case
// in paint would count as known yet draw nothing; a case with no entry would draw yet count as
// unknown.
constexpr FaceInfo kFaces[] = {
    {1, "cat"},           {2, "chick"},          {3, "cool"},         {4, "frog"},          {5, "bunny"},
    {6, "robot"},         {11, "walker zombie"}, {12, "rolling zombie"}, {13, "chaser"},    {14, "cube zombie"},
    {15, "colour zombie"}, {16, "bomb zombie"},  {17, "signal-light zombie"}, {18, "boss"}, {19, "minion"},
    {21, "bomb"},
};

// Draws in units of the shape's smaller side, centred, looking toward +x.
class FacePainter {
public:
    // Keeps a reference to the mesh, so the painter must not outlive it; s is the length of one
    // face unit and alpha goes into every colour made by col.
    FacePainter(Mesh& m, float s, float alpha) : m_(m), s_(s), a_(alpha) {}

    Color col(float r, float g, float b) const { return {r, g, b, a_}; }
    Color dark() const { return col(0.08f, 0.08f, 0.1f); }
    Color white() const { return col(1, 1, 1); }
    // With a unit of 1 on a square shape the edges lie at -0.5 and 0.5, so y = 0.6 stands out
    // above the top. The scale is the same both ways, which keeps dots round on a stretched shape.
    Vec2 p(float x, float y) const { return {x * s_, y * s_}; }

    void dot(float x, float y, float r, Color c) { mesh::ellipse(m_, p(x, y), {r * s_, r * s_}, c, 16); }
    void oval(float x, float y, float rx, float ry, Color c) { mesh::ellipse(m_, p(x, y), {rx * s_, ry * s_}, c, 20); }
    void box(float x0, float y0, float x1, float y1, Color c) { mesh::rect(m_, p(x0, y0), p(x1, y1), c); }
    void stroke(float x0, float y0, float x1, float y1, float w, Color c) { mesh::line(m_, p(x0, y0), p(x1, y1), w * s_, c); }
    void shape(std::initializer_list<Vec2> pts, Color c) {
        // The points are scaled first and then triangulated by ear clipping, so an outline may be
        // concave, as the crown and the row of teeth are, and may run either way round.
        std::vector<Vec2> out;
        for (Vec2 q : pts) out.push_back(p(q.x, q.y));
        mesh::polygon(m_, out, c);
    }
    // A curved mouth: an arc of the circle around (x, y) from a0 to a1 degrees.
    void curve(float x, float y, float r, float a0, float a1, float w, Color c) {
        // Ten straight strokes approximate the arc. Angles between 180 and 360 give the lower half
        // of the circle, a smile; angles between 0 and 180 give the upper half, a frown.
        auto pts = mesh::arc(p(x, y), {r * s_, r * s_}, a0, a1, 10);
        mesh::polyline(m_, pts, w * s_, c);
    }
    // Two round eyes with pupils looking forward.
    void eyes(float y, float spread, float r, float pupil, Color pupilColour) {
        // Both eyes shift 0.04 toward +x, and the pupils a further 0.35 of the radius, which gives
        // the forward look. A pupil has to stay inside its white: with r 0.09 and pupil 0.05 the
        // far edge reaches 0.0315 + 0.05 = 0.0815.
        for (float x : {-spread, spread}) {
            dot(x + 0.04f, y, r, white());
            dot(x + 0.04f + r * 0.35f, y, pupil, pupilColour);
        }
    }

private:
    Mesh& m_;
    float s_, a_;
};

void paint(int face, FacePainter& f) {
    const Color dark = f.dark(), white = f.white();
    switch (face) {
        case 1:  // cat
            f.shape({{-0.42f, 0.2f}, {-0.36f, 0.6f}, {-0.1f, 0.42f}}, f.col(0.45f, 0.25f, 0.1f));
            f.shape({{0.1f, 0.42f}, {0.36f, 0.6f}, {0.42f, 0.2f}}, f.col(0.45f, 0.25f, 0.1f));
            f.shape({{-0.36f, 0.3f}, {-0.33f, 0.5f}, {-0.2f, 0.4f}}, f.col(1, 0.6f, 0.7f));
            f.shape({{0.2f, 0.4f}, {0.33f, 0.5f}, {0.36f, 0.3f}}, f.col(1, 0.6f, 0.7f));
            f.eyes(0.1f, 0.17f, 0.09f, 0.05f, f.col(0.1f, 0.5f, 0.1f));
            f.shape({{0.0f, -0.04f}, {0.1f, -0.04f}, {0.05f, -0.1f}}, f.col(1, 0.5f, 0.6f));
            // Whiskers mirror about x = 0.05, the middle of the nose: 0.18 to 0.42 on one side,
            // -0.08 to -0.32 on the other.
            for (float dy : {-0.06f, -0.12f}) {
                f.stroke(0.18f, dy, 0.42f, dy + 0.03f, 0.015f, dark);
                f.stroke(-0.08f, dy, -0.32f, dy + 0.03f, 0.015f, dark);
            }
            break;
        case 2:  // chick
            f.shape({{-0.05f, 0.44f}, {0.0f, 0.58f}, {0.05f, 0.45f}, {0.12f, 0.56f}, {0.1f, 0.42f}}, f.col(0.95f, 0.6f, 0.1f));
            f.eyes(0.12f, 0.16f, 0.08f, 0.045f, dark);
            f.shape({{0.18f, -0.02f}, {0.46f, -0.08f}, {0.18f, -0.16f}}, f.col(1, 0.55f, 0.05f));
            break;
        case 3:  // cool
            f.box(-0.34f, 0.04f, 0.42f, 0.14f, dark);
            f.oval(-0.1f, 0.06f, 0.15f, 0.1f, dark);
            f.oval(0.24f, 0.06f, 0.15f, 0.1f, dark);
            f.stroke(-0.02f, -0.2f, 0.26f, -0.14f, 0.04f, dark);
            break;
        case 4:  // frog
            f.dot(-0.16f, 0.36f, 0.14f, white);
            f.dot(0.24f, 0.36f, 0.14f, white);
            f.dot(-0.1f, 0.36f, 0.065f, dark);
            f.dot(0.3f, 0.36f, 0.065f, dark);
            f.curve(0.04f, 0.05f, 0.3f, 200, 340, 0.045f, dark);
            break;
        case 5:  // bunny
            f.oval(-0.16f, 0.62f, 0.08f, 0.22f, f.col(1, 0.85f, 0.9f));
            f.oval(0.18f, 0.62f, 0.08f, 0.22f, f.col(1, 0.85f, 0.9f));
            f.eyes(0.12f, 0.16f, 0.08f, 0.045f, dark);
            f.dot(0.06f, -0.06f, 0.04f, f.col(1, 0.45f, 0.55f));
            f.box(0.0f, -0.24f, 0.12f, -0.12f, white);
            f.stroke(0.06f, -0.24f, 0.06f, -0.12f, 0.012f, dark);
            break;
        case 6:  // robot
            f.stroke(0.0f, 0.42f, 0.0f, 0.62f, 0.04f, dark);
            f.dot(0.0f, 0.64f, 0.06f, f.col(0.95f, 0.15f, 0.15f));
            f.box(-0.26f, 0.02f, -0.06f, 0.2f, f.col(0.2f, 0.95f, 1));
            f.box(0.1f, 0.02f, 0.3f, 0.2f, f.col(0.2f, 0.95f, 1));
            f.box(-0.2f, -0.26f, 0.28f, -0.14f, dark);
            for (float x : {-0.08f, 0.04f, 0.16f}) f.stroke(x, -0.26f, x, -0.14f, 0.02f, f.col(0.7f, 0.7f, 0.7f));
            break;
        case 11:  // walker zombie: odd eyes, stitched mouth
            f.dot(-0.12f, 0.12f, 0.11f, f.col(1, 1, 0.7f));
            f.dot(-0.08f, 0.12f, 0.045f, f.col(0.6f, 0.1f, 0.1f));
            f.dot(0.22f, 0.14f, 0.07f, f.col(1, 1, 0.7f));
            f.dot(0.24f, 0.14f, 0.03f, f.col(0.6f, 0.1f, 0.1f));
            f.stroke(-0.2f, -0.18f, 0.3f, -0.16f, 0.035f, dark);
            for (float x : {-0.12f, 0.0f, 0.12f, 0.24f}) f.stroke(x, -0.24f, x + 0.01f, -0.1f, 0.02f, dark);
            break;
        case 12:  // rolling zombie: dizzy ringed eyes
            for (float x : {-0.14f, 0.2f}) {
                // Each disc covers the middle of the one before, so the radii must keep falling
                // for the rings to show.
                f.dot(x, 0.12f, 0.12f, white);
                f.dot(x, 0.12f, 0.085f, dark);
                f.dot(x, 0.12f, 0.055f, white);
                f.dot(x, 0.12f, 0.025f, dark);
            }
            f.curve(-0.06f, -0.26f, 0.1f, 20, 160, 0.035f, dark);
            f.curve(0.14f, -0.1f, 0.1f, 200, 340, 0.035f, dark);
            break;
        case 13:  // chaser: angry brows, red eyes, teeth
            f.stroke(-0.3f, 0.3f, -0.04f, 0.2f, 0.05f, dark);
            f.stroke(0.12f, 0.2f, 0.38f, 0.3f, 0.05f, dark);
            f.dot(-0.14f, 0.1f, 0.07f, f.col(1, 0.15f, 0.1f));
            f.dot(0.24f, 0.1f, 0.07f, f.col(1, 0.15f, 0.1f));
            // The top edge runs left to right at -0.12, then the outline zigzags back, its four
            // low points forming the teeth.
            f.shape({{-0.22f, -0.12f}, {0.34f, -0.12f}, {0.28f, -0.24f}, {0.2f, -0.14f}, {0.12f, -0.26f}, {0.04f, -0.14f},
                     {-0.04f, -0.26f}, {-0.12f, -0.14f}, {-0.18f, -0.24f}},
                    white);
            break;
        case 14:  // cube zombie: cross eyes and a bandage
            // The bandage goes in before the crosses, which overlap it and have to stay on top.
            f.stroke(-0.36f, 0.36f, 0.36f, -0.06f, 0.09f, f.col(0.95f, 0.9f, 0.75f));
            for (float x : {-0.14f, 0.2f}) {
                f.stroke(x - 0.08f, 0.04f, x + 0.08f, 0.2f, 0.04f, dark);
                f.stroke(x - 0.08f, 0.2f, x + 0.08f, 0.04f, 0.04f, dark);
            }
            f.box(-0.16f, -0.28f, 0.26f, -0.18f, dark);
            break;
        case 15:  // colour zombie: one big eye
            f.dot(0.04f, 0.1f, 0.2f, white);
            f.dot(0.12f, 0.1f, 0.1f, dark);
            f.dot(0.15f, 0.14f, 0.03f, white);
            f.curve(0.04f, -0.42f, 0.2f, 55, 125, 0.04f, dark);
            break;
        case 16:  // bomb zombie: a bomb riding on its head
            f.dot(0.0f, 0.52f, 0.14f, dark);
            f.stroke(0.08f, 0.62f, 0.18f, 0.74f, 0.03f, f.col(0.6f, 0.45f, 0.3f));
            f.dot(0.2f, 0.76f, 0.05f, f.col(1, 0.6f, 0.1f));
            f.eyes(0.08f, 0.16f, 0.08f, 0.045f, dark);
            f.stroke(-0.1f, -0.2f, 0.26f, -0.2f, 0.04f, dark);
            break;
        case 17:  // signal-light zombie: a lamp on top
            f.box(-0.12f, 0.4f, 0.12f, 0.66f, dark);
            f.dot(0.0f, 0.53f, 0.08f, f.col(1, 0.85f, 0.1f));
            f.eyes(0.06f, 0.16f, 0.08f, 0.045f, dark);
            f.curve(0.04f, -0.42f, 0.22f, 60, 120, 0.04f, dark);
            break;
        case 18:  // boss: crown, brows, big teeth
            f.shape({{-0.3f, 0.4f}, {0.3f, 0.4f}, {0.34f, 0.7f}, {0.17f, 0.52f}, {0.0f, 0.74f}, {-0.17f, 0.52f}, {-0.34f, 0.7f}},
                    f.col(1, 0.8f, 0.1f));
            f.stroke(-0.32f, 0.26f, -0.04f, 0.16f, 0.06f, dark);
            f.stroke(0.12f, 0.16f, 0.4f, 0.26f, 0.06f, dark);
            f.eyes(0.04f, 0.17f, 0.08f, 0.05f, f.col(0.8f, 0.1f, 0.1f));
            f.box(-0.24f, -0.34f, 0.32f, -0.14f, dark);
            // Teeth are 0.1 wide at a spacing of 0.14, leaving dark gaps of 0.04, and reach from
            // the mouth's upper edge at -0.14 down to -0.22.
            for (float x : {-0.18f, -0.04f, 0.1f, 0.24f}) f.box(x - 0.05f, -0.22f, x + 0.05f, -0.14f, white);
            break;
        case 19:  // minion: horns, small eyes
            f.shape({{-0.32f, 0.3f}, {-0.4f, 0.62f}, {-0.14f, 0.4f}}, f.col(0.9f, 0.9f, 0.85f));
            f.shape({{0.14f, 0.4f}, {0.4f, 0.62f}, {0.32f, 0.3f}}, f.col(0.9f, 0.9f, 0.85f));
            f.eyes(0.08f, 0.13f, 0.06f, 0.035f, dark);
            f.stroke(-0.06f, -0.16f, 0.18f, -0.16f, 0.035f, dark);
            break;
        case 21:  // bomb: fuse and spark
            f.box(-0.1f, 0.38f, 0.1f, 0.52f, f.col(0.45f, 0.45f, 0.5f));
            f.stroke(0.0f, 0.5f, 0.14f, 0.66f, 0.04f, f.col(0.6f, 0.45f, 0.3f));
            f.dot(0.16f, 0.7f, 0.07f, f.col(1, 0.55f, 0.1f));
            f.dot(0.16f, 0.7f, 0.035f, f.col(1, 0.95f, 0.5f));
            f.dot(-0.18f, 0.18f, 0.06f, f.col(1, 1, 1));
            break;
        // An unlisted number adds no triangles, so the shape stays plain.
        default: break;
    }
}

}  // namespace

const std::vector<int>& knownFaces() {
    // Built from the table on the first call, in table order, and kept, so the returned reference
    // stays valid across later calls.
    static const std::vector<int> all = [] {
        std::vector<int> v;
        for (const FaceInfo& f : kFaces) v.push_back(f.face);
        return v;
    }();
    return all;
}

bool faceKnown(int face) {
    for (const FaceInfo& f : kFaces)
        if (f.face == face) return true;
    return false;
}

const char* faceName(int face) {
    for (const FaceInfo& f : kFaces)
        if (f.face == face) return f.name;
    return "";
}

void appendFace(int face, Vec2 size, float alpha, Mesh& local) {
    // Absolute values let a negative size still give a positive unit. For size (4, -2) the unit is
    // 2, so a cat's ear tip at y = 0.6 lands at 1.2, just above the shape's half height of 1. A
    // zero side or zero alpha adds nothing.
    const float s = std::min(std::fabs(size.x), std::fabs(size.y));
    if (s <= 0 || alpha <= 0) return;
    FacePainter painter(local, s, alpha);
    paint(face, painter);
}

}  // namespace rs
