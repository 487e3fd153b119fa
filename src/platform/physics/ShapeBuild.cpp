#include <algorithm>
#include <cmath>

#include "platform/physics/ConvexSplit.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsLimits.h"

namespace rs {

namespace {

// Box2D welds points closer than this and needs some area; smaller pieces are left out.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea2 = 2e-6f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 scaled(Vec2 p, Vec2 s) { return {p.x * s.x, p.y * s.y}; }

// Within the physics layer's reach (false for anything not a finite number, too).
bool inReach(float v) { return std::abs(v) <= physics::kMaxExtent; }
bool inReach(Vec2 p) { return inReach(p.x) && inReach(p.y); }

// A size or place the library cannot take: reported against the field, as written or at scale.
void outOfReach(ShapeProblem& problem, const char* field, bool asWritten) {
    problem = {field, "is more than 100000 m " + std::string(asWritten ? "from the entity" : "at the entity's scale"),
               !asWritten};
}

bool usable(const std::vector<Vec2>& piece) {
    if (piece.size() < 3 || int(piece.size()) > b2_maxPolygonVertices) return false;
    if (signedArea2(piece) < kMinArea2) return false;
    for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
            if ((piece[i] - piece[j]).length() < kWeld) return false;
    return true;
}

void circle(CircleCollider& c, Vec2 s, ShapeProblem& problem, std::vector<std::unique_ptr<b2Shape>>& out) {
    if (!(c.radius > 0)) {
        problem = {"radius", "must be above 0", false};
        return;
    }
    const float r = c.radius * std::max(std::abs(s.x), std::abs(s.y));
    if (!(r > kWeld)) {
        problem = {"radius", r > 0 ? "is too small at the entity's scale" : "is 0 at the entity's scale", true};
        return;
    }
    if (!inReach(r)) return outOfReach(problem, "radius", !inReach(c.radius));
    if (!inReach(scaled(c.offset, s))) return outOfReach(problem, "offset", !inReach(c.offset));
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = r;
    shape->m_p = toB2(scaled(c.offset, s));
    out.push_back(std::move(shape));
}

void box(BoxCollider& c, Vec2 s, ShapeProblem& problem, std::vector<std::unique_ptr<b2Shape>>& out) {
    if (!(c.size.x > 0 && c.size.y > 0)) {
        problem = {"size", "must be above 0 on both axes", false};
        return;
    }
    const float hx = 0.5f * c.size.x * std::abs(s.x), hy = 0.5f * c.size.y * std::abs(s.y);
    if (!(hx > kWeld && hy > kWeld)) {
        problem = {"size", "is too small at the entity's scale", true};
        return;
    }
    if (!inReach(hx) || !inReach(hy)) return outOfReach(problem, "size", !inReach(c.size * 0.5f));
    if (!inReach(scaled(c.offset, s))) return outOfReach(problem, "offset", !inReach(c.offset));
    auto shape = std::make_unique<b2PolygonShape>();
    shape->SetAsBox(hx, hy, toB2(scaled(c.offset, s)), 0);
    out.push_back(std::move(shape));
}

void polygon(PolygonCollider& c, Collider::Impl& impl, Vec2 s, ShapeProblem& problem,
             std::vector<std::unique_ptr<b2Shape>>& out) {
    if (!impl.split) {
        impl.split = true;
        ConvexSplit split = splitIntoConvex(c.points, b2_maxPolygonVertices);
        if (!split.error.empty()) {
            problem = {"points", split.error, false};
            return;
        }
        impl.pieces = std::move(split.pieces);
    }
    if (impl.pieces.empty()) {
        problem = {"points", "the outline could not be used", false};
        return;
    }
    const bool mirrored = s.x * s.y < 0;
    size_t dropped = 0;
    for (const auto& piece : impl.pieces) {
        std::vector<Vec2> pts;
        for (Vec2 p : piece) {
            pts.push_back(scaled(p + c.offset, s));
            if (!inReach(pts.back())) {
                out.clear();  // the outline goes whole or not at all
                return outOfReach(problem, "points", !inReach(p + c.offset));
            }
        }
        if (mirrored) std::reverse(pts.begin(), pts.end());
        if (!usable(pts)) {
            ++dropped;
            continue;
        }
        std::vector<b2Vec2> v;
        for (Vec2 p : pts) v.push_back(toB2(p));
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(v.data(), int32(v.size()));
        out.push_back(std::move(shape));
    }
    if (dropped == impl.pieces.size())
        problem = {"points", "the outline is too small at the entity's scale", true};
}

void edge(EdgeCollider& c, Vec2 s, ShapeProblem& problem, std::vector<std::unique_ptr<b2Shape>>& out) {
    const size_t needed = c.loop ? 3 : 2;
    std::vector<b2Vec2> v;
    for (Vec2 p : c.points) {
        Vec2 q = scaled(p + c.offset, s);
        if (!inReach(q)) return outOfReach(problem, "points", !inReach(p + c.offset));
        // Box2D refuses neighbours closer than its slop; they add nothing to the ground.
        if (!v.empty() && (q - Vec2{v.back().x, v.back().y}).length() <= b2_linearSlop) continue;
        v.push_back(toB2(q));
    }
    if (c.loop)
        while (v.size() > 1 && b2Distance(v.front(), v.back()) <= b2_linearSlop) v.pop_back();
    if (v.size() < needed) {
        const bool fromScale = c.points.size() >= needed && (s.x == 0 || s.y == 0);
        problem = {"points", std::string("needs at least ") + (c.loop ? "three" : "two") + " distinct points",
                   fromScale};
        return;
    }
    // Box2D's chains block from one side only; two chains running opposite ways
    // block from both and still glide over the seams.
    // A mirrored entity keeps blocking on the mirror image of the same side.
    if (s.x * s.y < 0) std::reverse(v.begin(), v.end());
    const int sides = c.oneSided ? 1 : 2;
    for (int side = 0; side < sides; ++side) {
        if (side == 1) std::reverse(v.begin(), v.end());
        auto shape = std::make_unique<b2ChainShape>();
        if (c.loop) {
            shape->CreateLoop(v.data(), int32(v.size()));
        } else {
            // Ghost ends straight on, so a ball rolling off an end does not catch on it.
            const b2Vec2 prev = v[0] + (v[0] - v[1]);
            const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
            shape->CreateChain(v.data(), int32(v.size()), prev, next);
        }
        out.push_back(std::move(shape));
    }
}

// A shape's mass, centre and turning inertia about that centre, in doubles: the check below
// must not suffer the cancellation it looks for. Chains have none, as in the library.
struct Mass {
    double m = 0, cx = 0, cy = 0, ic = 0;
};

Mass massOf(const b2Shape& shape, double density) {
    Mass out;
    if (shape.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        const double r = c.m_radius;
        out.m = density * b2_pi * r * r;
        out.cx = c.m_p.x;
        out.cy = c.m_p.y;
        out.ic = 0.5 * out.m * r * r;
    } else if (shape.GetType() == b2Shape::e_polygon) {
        // Triangles fanned from the first point, as the library does.
        const auto& p = static_cast<const b2PolygonShape&>(shape);
        const double sx = p.m_vertices[0].x, sy = p.m_vertices[0].y;
        double area = 0, cx = 0, cy = 0, inertia = 0;
        for (int32 i = 1; i + 1 < p.m_count; ++i) {
            const double x1 = p.m_vertices[i].x - sx, y1 = p.m_vertices[i].y - sy;
            const double x2 = p.m_vertices[i + 1].x - sx, y2 = p.m_vertices[i + 1].y - sy;
            const double d = x1 * y2 - y1 * x2;
            area += 0.5 * d;
            cx += 0.5 * d * (x1 + x2) / 3;
            cy += 0.5 * d * (y1 + y2) / 3;
            inertia += (0.25 / 3 * d) * (x1 * x1 + x2 * x1 + x2 * x2 + y1 * y1 + y2 * y1 + y2 * y2);
        }
        if (!(area > 0)) return out;
        cx /= area;
        cy /= area;
        out.m = density * area;
        out.cx = cx + sx;
        out.cy = cy + sy;
        out.ic = density * inertia - out.m * (cx * cx + cy * cy);
    }
    return out;
}

}  // namespace

bool turnsSafely(const b2Body& body, const std::vector<std::unique_ptr<b2Shape>>& added, float density) {
    std::vector<Mass> parts;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (f->GetDensity() > 0) parts.push_back(massOf(*f->GetShape(), f->GetDensity()));
    if (density > 0)
        for (const auto& s : added) parts.push_back(massOf(*s, density));
    double m = 0, cx = 0, cy = 0;
    for (const Mass& p : parts) {
        m += p.m;
        cx += p.m * p.cx;
        cy += p.m * p.cy;
    }
    if (!(m > 0)) return true;  // no mass from shapes: the library turns nothing
    cx /= m;
    cy /= m;
    double own = 0;  // about the body's centre
    for (const Mass& p : parts) own += p.ic + p.m * ((p.cx - cx) * (p.cx - cx) + (p.cy - cy) * (p.cy - cy));
    const double aboutOrigin = own + m * (cx * cx + cy * cy);
    return std::isfinite(aboutOrigin) && own >= physics::kMinInertiaShare * aboutOrigin;
}

std::vector<std::unique_ptr<b2Shape>> makeShapes(Collider& c, Vec2 scale, ShapeProblem& problem) {
    std::vector<std::unique_ptr<b2Shape>> out;
    if (auto* k = dynamic_cast<CircleCollider*>(&c))
        circle(*k, scale, problem, out);
    else if (auto* b = dynamic_cast<BoxCollider*>(&c))
        box(*b, scale, problem, out);
    else if (auto* p = dynamic_cast<PolygonCollider*>(&c))
        polygon(*p, *c.impl(), scale, problem, out);
    else if (auto* e = dynamic_cast<EdgeCollider*>(&c))
        edge(*e, scale, problem, out);
    return out;
}

}  // namespace rs
