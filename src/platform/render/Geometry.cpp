/*
 * Turns draw commands into triangles in two stages. shapeMesh builds a shape around the origin,
 * lays the face over it and cuts both to the fill share; placeMesh then mirrors, turns and moves a
 * copy into the output mesh. The split lets a caller keep the first result while only the
 * placement changes. The mesh builders append to whatever a mesh already holds, offsetting indices
 * by the vertices present, and polygon outlines go through triangulate.
 */
#include "platform/render/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Faces.h"
#include "platform/render/MeshBuild.h"

namespace rs {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// one, zero on a straight line. For (0,0), (1,0), (0,1) it is 1.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so touching vertices block an ear.
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Clips a triangle to x <= limit; the result is a convex polygon of 0, 3 or 4 points.
std::vector<Vertex> clipLeftOf(const Vertex (&tri)[3], float limit) {
    std::vector<Vertex> out;
    // Walks the edges, keeping inside corners and adding a point wherever an edge crosses the
    // limit. Cutting (0,0), (4,0), (0,4) at 1 gives (0,0), (1,0), (1,3), (0,4).
    for (int i = 0; i < 3; ++i) {
        const Vertex& a = tri[i];
        const Vertex& b = tri[(i + 1) % 3];
        const bool ain = a.pos.x <= limit, bin = b.pos.x <= limit;
        if (ain) out.push_back(a);
        if (ain != bin) {
            const float t = (limit - a.pos.x) / (b.pos.x - a.pos.x);
            Vertex v;
            v.pos = {limit, a.pos.y + (b.pos.y - a.pos.y) * t};
            // Colour is copied, not blended, which is exact only while a triangle's corners share
            // one colour, as those built here do.
            v.color = a.color;
            out.push_back(v);
        }
    }
    return out;
}

void clipMesh(Mesh& m, float limit) {
    // Cut triangles share no vertices, so the mesh is rebuilt with fresh indices; a four-point
    // piece is convex and splits into two triangles.
    Mesh clipped;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex tri[3] = {m.vertices[m.indices[i]], m.vertices[m.indices[i + 1]], m.vertices[m.indices[i + 2]]};
        std::vector<Vertex> poly = clipLeftOf(tri, limit);
        if (poly.size() < 3) continue;
        const int base = int(clipped.vertices.size());
        for (const Vertex& v : poly) clipped.vertices.push_back(v);
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            clipped.indices.push_back(base);
            clipped.indices.push_back(base + int(k));
            clipped.indices.push_back(base + int(k) + 1);
        }
    }
    m = std::move(clipped);
}

std::vector<Vec2> roundedBox(float w, float h) {
    const float r = 0.25f * std::min(w, h);
    const float x = w / 2 - r, y = h / 2 - r;
    std::vector<Vec2> pts;
    // Corners go counter-clockwise from the top right, matching the quarter turns below; the
    // straight sides come from joining one arc's end to the next one's start. A 4 by 2 box gets
    // radius 0.5 and its first centre at (1.5, 0.5).
    const Vec2 corners[4] = {{x, y}, {-x, y}, {-x, -y}, {x, -y}};
    for (int c = 0; c < 4; ++c) {
        auto a = mesh::arc(corners[c], {r, r}, 90.0f * c, 90.0f * (c + 1), 6);
        pts.insert(pts.end(), a.begin(), a.end());
    }
    return pts;
}

std::vector<Vec2> star(float w, float h) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * 0.4f;
        const float a = (90.0f + 36.0f * i) * kDeg;
        pts.push_back({std::cos(a) * r * w, std::sin(a) * r * h});
    }
    return pts;
}

std::vector<Vec2> heart(float w, float h) {
    // The classic heart curve, fitted to the box.
    std::vector<Vec2> raw;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * float(i) / n;
        const float s = std::sin(t);
        raw.push_back({16 * s * s * s, 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)});
    }
    float lo = raw[0].y, hi = raw[0].y;
    for (Vec2 p : raw) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    std::vector<Vec2> pts;
    // The curve's x spans -16 to 16, so dividing by 32 fills the width. Its y range is not centred
    // on zero, so it is measured and shifted to run from -h/2 to h/2.
    for (Vec2 p : raw) pts.push_back({p.x / 32.0f * w, ((p.y - lo) / (hi - lo) - 0.5f) * h});
    return pts;
}

void flag(Mesh& m, float w, float h, Color cloth) {
    const Color pole{0.35f, 0.3f, 0.25f, cloth.a};
    const float left = -w / 2, poleRight = left + 0.08f * w, top = h / 2;
    mesh::rect(m, {left, -h / 2}, {poleRight, top}, pole);
    mesh::polygon(m, {{poleRight, top}, {w / 2, top}, {w / 2 - 0.18f * w, top - 0.22f * h}, {w / 2, top - 0.44f * h}, {poleRight, top - 0.44f * h}},
                  cloth);
}

void buildShape(const DrawCommand& c, Mesh& m) {
    const float w = c.size.x, h = c.size.y;
    switch (c.shape) {
        case ShapeKind::Circle: mesh::ellipse(m, {0, 0}, {w / 2, h / 2}, c.color, 40); break;
        case ShapeKind::Box: mesh::rect(m, {-w / 2, -h / 2}, {w / 2, h / 2}, c.color); break;
        case ShapeKind::RoundedBox: mesh::fan(m, roundedBox(std::fabs(w), std::fabs(h)), c.color); break;
        case ShapeKind::Star: mesh::fan(m, star(w, h), c.color); break;
        case ShapeKind::Heart: mesh::polygon(m, heart(w, h), c.color); break;
        case ShapeKind::Flag: flag(m, w, h, c.color); break;
        case ShapeKind::Polygon: {
            std::vector<Vec2> pts;
            pts.reserve(c.points.size());
            for (Vec2 p : c.points) pts.push_back({p.x * w, p.y * h});
            mesh::polygon(m, pts, c.color);
            break;
        }
        case ShapeKind::Text: break;
    }
}

}  // namespace

namespace mesh {

void fan(Mesh& m, const std::vector<Vec2>& convex, Color c) {
    if (convex.size() < 3) return;
    const int base = int(m.vertices.size());
    for (Vec2 p : convex) m.vertices.push_back({p, c});
    for (size_t i = 1; i + 1 < convex.size(); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + int(i));
        m.indices.push_back(base + int(i) + 1);
    }
}

void polygon(Mesh& m, const std::vector<Vec2>& outline, Color c) {
    std::vector<int> idx;
    if (!triangulate(outline, idx)) return;
    const int base = int(m.vertices.size());
    for (Vec2 p : outline) m.vertices.push_back({p, c});
    for (int i : idx) m.indices.push_back(base + i);
}

void ellipse(Mesh& m, Vec2 centre, Vec2 radii, Color c, int segments) {
    // An arc includes both its ends, so the sweep stops one step short of a full turn to avoid a
    // doubled point: 40 segments give 40 points from 0 to 351 degrees.
    fan(m, arc(centre, radii, 0, 360.0f * float(segments - 1) / float(segments), segments - 1), c);
}

void rect(Mesh& m, Vec2 lo, Vec2 hi, Color c) { fan(m, {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, c); }

void line(Mesh& m, Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = b - a;
    const float len = d.length();
    if (len <= 0) return;
    // Perpendicular to the line and half its width long: from (0,0) to (4,0) with width 2, n is
    // (0,1). A zero length has to be turned away first, as it would divide by zero.
    const Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    fan(m, {a + n, b + n, b - n, a - n}, c);
}

void polyline(Mesh& m, const std::vector<Vec2>& points, float width, Color c) {
    for (size_t i = 0; i + 1 < points.size(); ++i) line(m, points[i], points[i + 1], width, c);
}

std::vector<Vec2> arc(Vec2 centre, Vec2 radii, float a0, float a1, int segments) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= segments; ++i) {
        const float a = (a0 + (a1 - a0) * float(i) / float(segments)) * kDeg;
        pts.push_back({centre.x + std::cos(a) * radii.x, centre.y + std::sin(a) * radii.y});
    }
    return pts;
}

}  // namespace mesh

// Cuts one convex corner after another from v, a list of positions in the outline, so the results
// still refer to the caller's points. They are gathered in out and handed over at the end, leaving
// indices untouched on failure. The unit square listed counter-clockwise from (0,0) gives 3, 0, 1
// and then 1, 2, 3.
bool triangulate(const std::vector<Vec2>& outline, std::vector<int>& indices) {
    // Drop repeated points (and a closing copy of the first).
    std::vector<int> v;
    for (int i = 0; i < int(outline.size()); ++i) {
        const Vec2 p = outline[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        if (!v.empty() && outline[v.back()] == p) continue;
        v.push_back(i);
    }
    while (v.size() > 1 && outline[v.front()] == outline[v.back()]) v.pop_back();
    if (v.size() < 3) return false;
    // Shoelace sum, twice the signed area. A negative value means clockwise, and the list is then
    // reversed because the corner tests below expect counter-clockwise order.
    double area = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vec2 a = outline[v[i]], b = outline[v[(i + 1) % v.size()]];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (area == 0) return false;
    if (area < 0) std::reverse(v.begin(), v.end());

    std::vector<int> out;
    size_t guard = v.size() * v.size() + 8;
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            const int ip = v[(i + v.size() - 1) % v.size()], ic = v[i], in = v[(i + 1) % v.size()];
            const Vec2 a = outline[ip], b = outline[ic], c = outline[in];
            const float turn = cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            if (turn == 0) {         // a straight run: the middle point adds nothing
                v.erase(v.begin() + long(i));
                clipped = true;
                break;
            }
            bool blocked = false;
            for (int j : v) {
                if (j == ip || j == ic || j == in) continue;
                const Vec2 p = outline[j];
                // Another index at the same spot as a corner, where an outline touches itself,
                // must not block the ear.
                if (p == a || p == b || p == c) continue;
                if (insideTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.insert(out.end(), {ip, ic, in});
            v.erase(v.begin() + long(i));
            clipped = true;
            break;
        }
        // A self-crossing outline has no ear left: fill what remains as a fan rather than loop.
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
    if (out.empty()) return false;
    indices.insert(indices.end(), out.begin(), out.end());
    return true;
}

void shapeMesh(const DrawCommand& c, Mesh& local) {
    local.clear();
    if (c.shape == ShapeKind::Text || c.color.a <= 0 || c.fill <= 0) return;
    if (!std::isfinite(c.size.x) || !std::isfinite(c.size.y)) return;
    buildShape(c, local);
    if (local.vertices.empty()) return;
    // The face needs a shape to sit on, so it comes after the empty check, and before the cut,
    // which trims it as well.
    if (c.face != 0) appendFace(c.face, c.size, c.color.a, local);
    if (c.fill < 1) {
        // The cut is measured on the built triangles, not the size: with x from -2 to 2 and a fill
        // of 0.25 it falls at -1.
        float lo = local.vertices[0].pos.x, hi = lo;
        for (const Vertex& v : local.vertices) lo = std::min(lo, v.pos.x), hi = std::max(hi, v.pos.x);
        clipMesh(local, lo + (hi - lo) * c.fill);
    }
}

void tessellate(const DrawCommand& c, Mesh& out) {
    static thread_local Mesh local;
    shapeMesh(c, local);
    placeMesh(c, local, out);
}

void placeMesh(const DrawCommand& c, const Mesh& local, Mesh& out) {
    if (local.vertices.empty() || !std::isfinite(c.position.x) || !std::isfinite(c.position.y)) return;
    const float a = c.rotation * kDeg, cs = std::cos(a), sn = std::sin(a);
    const int base = int(out.vertices.size());
    out.vertices.reserve(out.vertices.size() + local.vertices.size());
    // Mirror first, then rotate, then move: with flipX, 90 degrees and position (5,5), the point
    // (1,0) becomes (-1,0) and lands at (5,4). Each vertex is a copy, so local stays reusable.
    for (Vertex v : local.vertices) {
        const float x = c.flipX ? -v.pos.x : v.pos.x, y = v.pos.y;
        v.pos = {c.position.x + x * cs - y * sn, c.position.y + x * sn + y * cs};
        out.vertices.push_back(v);
    }
    for (int i : local.indices) out.indices.push_back(base + i);
}

bool meshContains(const Mesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[m.indices[i]].pos, b = m.vertices[m.indices[i + 1]].pos, c = m.vertices[m.indices[i + 2]].pos;
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        // Signs that do not mix mean inside or on an edge. Testing for a mix rather than for one
        // sign accepts either winding, which matters because mirroring reverses it.
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace rs
