/*
 * Cleans a polygon outline, refuses unusable ones, and cuts the rest into convex counter-clockwise
 * pieces. splitIntoConvex drops near-duplicate points, tests for crossings and area, fixes the
 * winding and removes straight points. An outline that is then convex and small enough is kept
 * whole; otherwise triangulate cuts it by ear clipping and mergePieces joins triangles back
 * together. The helpers after the winding fix read a positive cross product as a left turn, so
 * that order matters. Pieces are lists of indices until the end, when they become points.
 */
#include "platform/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>

namespace rs {

namespace {

// Doubles for the predicates: outlines come from documents and are small.
double cross(Vec2 o, Vec2 a, Vec2 b) {
    // Positive when o, a, b turn left: (0,0), (1,0), (0,1) gives 1. Zero means the three are in
    // line.
    return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

double dist2(Vec2 a, Vec2 b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
    return dx * dx + dy * dy;
}

// A turn this small counts as straight: the middle point adds nothing to the shape.
bool straight(Vec2 a, Vec2 b, Vec2 c) {
    // The cross product equals both edge lengths times the sine of the turn, so the tolerance is
    // on the angle and does not depend on the outline's size. Coinciding neighbours also pass, as
    // 0 <= 0.
    return std::abs(cross(a, b, c)) <= 1e-7 * std::sqrt(dist2(a, b) * dist2(b, c));
}

int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Only a bounding box test: the caller must already know that p is in line with a and b.
bool onSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const int d1 = sign(cross(c, d, a)), d2 = sign(cross(c, d, b));
    const int d3 = sign(cross(a, b, c)), d4 = sign(cross(a, b, d));
    // Each segment's ends lie strictly on opposite sides of the other, a proper crossing. The
    // cases below catch an end that just touches, or segments overlapping in one line.
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

bool crossesItself(const std::vector<Vec2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point and would count as touching, including the last
            // edge with the first.
            const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (adjacent) continue;
            if (segmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Removes points that make no turn; returns indices into `p` of the points kept.
std::vector<int> dropStraight(const std::vector<Vec2>& p, std::vector<int> idx) {
    bool changed = true;
    while (changed && idx.size() > 3) {
        changed = false;
        for (size_t k = 0; k < idx.size() && idx.size() > 3; ++k) {
            const size_t m = idx.size();
            if (straight(p[idx[(k + m - 1) % m]], p[idx[k]], p[idx[(k + 1) % m]])) {
                idx.erase(idx.begin() + long(k));
                changed = true;
                // Removing a point gives its neighbours new turns, so the scan starts over. It
                // stops at three points, the least a polygon can have.
                break;
            }
        }
    }
    return idx;
}

bool convex(const std::vector<Vec2>& p, const std::vector<int>& idx) {
    const size_t m = idx.size();
    // Expects counter-clockwise order: one right turn is enough to refuse, while a straight point
    // is allowed.
    for (size_t k = 0; k < m; ++k)
        if (cross(p[idx[(k + m - 1) % m]], p[idx[k]], p[idx[(k + 1) % m]]) < 0) return false;
    return true;
}

bool insideTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 q) {
    // The edges count as inside, so a point lying on a candidate ear's border blocks it too.
    return cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0;
}

// Ear clipping of a simple counter-clockwise outline into triangles (indices).
bool triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& tris) {
    std::vector<int> v(p.size());
    for (size_t i = 0; i < p.size(); ++i) v[i] = int(i);
    while (v.size() > 3) {
        const size_t m = v.size();
        bool clipped = false;
        for (size_t k = 0; k < m && !clipped; ++k) {
            const int i0 = v[(k + m - 1) % m], i1 = v[k], i2 = v[(k + 1) % m];
            // A reflex or straight corner cannot be an ear.
            if (cross(p[i0], p[i1], p[i2]) <= 0) continue;
            bool blocked = false;
            for (int j : v) {
                if (j == i0 || j == i1 || j == i2) continue;
                if (insideTriangle(p[i0], p[i1], p[i2], p[j])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            tris.push_back({i0, i1, i2});
            // Cutting the ear removes only its tip; its two neighbours stay and form a new edge. A
            // square 0, 1, 2, 3 first yields 3, 0, 1 and leaves 1, 2, 3.
            v.erase(v.begin() + long(k));
            clipped = true;
        }
        if (clipped) continue;
        // No ear: only straight runs are left to remove.
        for (size_t k = 0; k < m && !clipped; ++k)
            if (straight(p[v[(k + m - 1) % m]], p[v[k]], p[v[(k + 1) % m]])) {
                v.erase(v.begin() + long(k));
                clipped = true;
            }
        if (!clipped) return false;
    }
    // A last triangle without positive area is dropped, so success can still mean an empty list.
    if (cross(p[v[0]], p[v[1]], p[v[2]]) > 0) tris.push_back(v);
    return true;
}

// Joins neighbouring pieces while the union stays convex and small enough.
void mergePieces(const std::vector<Vec2>& p, std::vector<std::vector<int>>& pieces, int maxVertices) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < pieces.size() && !merged; ++a)
            for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
                const auto& A = pieces[a];
                const auto& B = pieces[b];
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    const int u = A[i], w = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears as u, w in
                        // one and w, u in the other.
                        if (B[j] != w || B[(j + 1) % B.size()] != u) continue;
                        // A from w round to u, then B's points strictly between u and w.
                        std::vector<int> joined;
                        // With A = 3, 0, 1 and B = 1, 2, 3 the shared edge is 1 to 3: A gives 3,
                        // 0, 1, then B adds 2, making the whole square.
                        for (size_t k = 0; k < A.size(); ++k) joined.push_back(A[(i + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k) joined.push_back(B[(j + k) % B.size()]);
                        // Joining can leave points in the middle of a straight side; they go
                        // before the vertex limit is checked.
                        joined = dropStraight(p, joined);
                        if (int(joined.size()) <= maxVertices && convex(p, joined)) {
                            pieces[a] = joined;
                            pieces.erase(pieces.begin() + long(b));
                            // Ends all the loops over pieces, whose indices are stale after the
                            // erase, and starts another pass.
                            merged = true;
                        }
                        break;
                    }
                }
            }
    }
}

}  // namespace

float signedArea2(const std::vector<Vec2>& points) {
    double a = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 p = points[i], q = points[(i + 1) % points.size()];
        // Shoelace sum: the unit square taken counter-clockwise gives 2, clockwise -2.
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return float(a);
}

ConvexSplit splitIntoConvex(const std::vector<Vec2>& outline, int maxVertices) {
    ConvexSplit out;
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || dist2(p.back(), v) > 1e-8) p.push_back(v);
    while (p.size() > 1 && dist2(p.front(), p.back()) <= 1e-8) p.pop_back();
    if (p.size() < 3) {
        out.error = "needs at least three distinct points";
        return out;
    }
    if (crossesItself(p)) {
        out.error = "the outline crosses itself";
        return out;
    }
    const float area2 = signedArea2(p);
    if (std::abs(area2) < 1e-8f) {
        out.error = "the outline has no area";
        return out;
    }
    if (area2 < 0) std::reverse(p.begin(), p.end());

    std::vector<int> all(p.size());
    for (size_t i = 0; i < p.size(); ++i) all[i] = int(i);
    all = dropStraight(p, all);
    std::vector<std::vector<int>> pieces;
    if (int(all.size()) <= maxVertices && convex(p, all)) {
        pieces.push_back(all);
    } else {
        std::vector<Vec2> kept;
        for (int i : all) kept.push_back(p[i]);
        // The pieces index the reduced outline from here on, so p must be replaced before
        // triangulating.
        p = kept;
        if (!triangulate(p, pieces)) {
            out.error = "the outline could not be split into convex pieces";
            return out;
        }
        mergePieces(p, pieces, maxVertices);
    }
    for (const auto& piece : pieces) {
        std::vector<Vec2> pts;
        for (int i : piece) pts.push_back(p[i]);
        out.pieces.push_back(std::move(pts));
    }
    if (out.pieces.empty()) out.error = "the outline has no area";
    return out;
}

}  // namespace rs
