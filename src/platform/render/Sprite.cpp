/*
 * Turns a sprite's fields and its entity's transform into one draw command, and measures the same
 * shape for callers that need its bounds. onBuilt warns about a face or polygon that cannot be
 * drawn but changes neither. For a polygon the measurements come from its outline, because its
 * points need not be centred on the entity or span one unit.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/Faces.h"

namespace rs {

namespace {
// A polygon's outline box in its own units (before size and scale): min and max corners.
void outlineBox(const std::vector<Vec2>& pts, Vec2& lo, Vec2& hi) {
    // Starting from the first point, not from zero, keeps an outline that lies away from the
    // origin from being stretched to reach it. pts must not be empty; both callers check.
    lo = hi = pts.front();
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
}
}  // namespace

void Sprite::reflect(Reflect& r) {
    r("shape", shape, {"circle", "box", "roundedbox", "polygon", "star", "heart", "flag", "text"});
    r("color", color)("size", size)("flipX", flipX)("visible", visible)("order", order)("face", face)("points", points);
    r("text", text);
}

void Sprite::onBuilt() {
    // Has to be copied before anything tints color, or the tint would become part of the base.
    baseColor = color;
    // A wrong value still plays: the shape is drawn, the problem is named.
    if (face != 0 && !faceKnown(face))
        game().log().warn("entity '" + entity().id() + "': Sprite.face: " + std::to_string(face) +
                          " is not a face (1-6 characters, 11-19 enemies, 21 bomb); drawn without one");
    if (shape == ShapeKind::Polygon && points.size() < 3)
        game().log().warn("entity '" + entity().id() + "': Sprite.points: a polygon needs at least 3 points; nothing is drawn");
}

void Sprite::draw(DrawList& list) const {
    if (!visible) return;
    const Transform& t = entity().transform();
    DrawCommand c;
    c.shape = shape;
    c.position = t.position().xy();
    c.rotation = t.rotation();
    Vec2 s = t.worldScale();
    c.size = {size.x * s.x, size.y * s.y};
    c.color = color;
    c.flipX = flipX;
    c.order = order;
    c.points = points;
    c.face = face;
    c.text = text;
    c.source = this;
    list.add(std::move(c));
}

// A polygon's middle is shifted by its outline: points from 0 to 2 in x with size.x 3 and scale 1
// put the centre 3 units right of the entity. A negative scale shifts it the other way.
Vec2 Sprite::boundsCentre() const {
    const Vec2 centre = entity().transform().position().xy();
    if (shape != ShapeKind::Polygon || points.empty()) return centre;
    Vec2 lo, hi;
    outlineBox(points, lo, hi);
    const Vec2 s = entity().transform().worldScale();
    const Vec2 mid = (lo + hi) * 0.5f;
    return centre + Vec2{mid.x * size.x * s.x, mid.y * size.y * s.y};
}

// Points from 0 to 2 in x with size.x 3 give a width of 6. A negative size mirrors the shape, so
// the sign is dropped.
Vec2 Sprite::ownSize() const {
    Vec2 extent = size;
    if (shape == ShapeKind::Polygon && !points.empty()) {
        Vec2 lo, hi;
        outlineBox(points, lo, hi);
        extent = {(hi.x - lo.x) * size.x, (hi.y - lo.y) * size.y};
    }
    return {std::fabs(extent.x), std::fabs(extent.y)};
}

Vec2 Sprite::boundsSize() const {
    const Vec2 s = entity().transform().worldScale();
    const Vec2 extent = ownSize();
    // ownSize is already positive, but the scale can be negative by itself.
    return {std::fabs(extent.x * s.x), std::fabs(extent.y * s.y)};
}

}  // namespace rs
