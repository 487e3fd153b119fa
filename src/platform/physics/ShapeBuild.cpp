#include <algorithm>
#include <cmath>

#include "platform/physics/ConvexSplit.h"
#include "platform/physics/PhysicsInternal.h"

namespace rs {

namespace {

// Box2D welds points closer than this and needs some area; smaller pieces are left out.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea2 = 2e-6f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 scaled(Vec2 p, Vec2 s) { return {p.x * s.x, p.y * s.y}; }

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
    if (!(r > 0)) {
        problem = {"radius", "is 0 at the entity's scale", true};
        return;
    }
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
        for (Vec2 p : piece) pts.push_back(scaled(p + c.offset, s));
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

}  // namespace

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
