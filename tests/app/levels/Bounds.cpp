/*
 * Measures colliders and drawn entities as axis-aligned world boxes, growing an empty Box point by
 * point. A collider kind without a branch here, or an entity that draws nothing, leaves the box
 * empty, and an empty box touches and overlaps nothing.
 */
#include "app/levels/Bounds.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace levels {

Box colliderBox(const rs::Collider& c) {
    const rs::Transform& t = c.entity().transform();
    const rs::Vec2 at = t.position().xy(), s = t.worldScale();
    auto world = [&](rs::Vec2 local) { return at + rs::Vec2{(local.x + c.offset.x) * s.x, (local.y + c.offset.y) * s.y}; };
    Box b;
    auto outline = [&](const std::vector<rs::Vec2>& points) {
        for (rs::Vec2 p : points) b.add(world(p));
    };
    if (auto* circle = dynamic_cast<const rs::CircleCollider*>(&c)) {
        // The larger axis scale counts: radius 0.5 at scale (2, 1) gives 1.
        const float r = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        const rs::Vec2 mid = world({0, 0});
        b.add(mid - rs::Vec2{r, r});
        b.add(mid + rs::Vec2{r, r});
    } else if (auto* box = dynamic_cast<const rs::BoxCollider*>(&c)) {
        // A negative scale swaps the two corners; Box::add sorts them out again.
        b.add(world(box->size * -0.5f));
        b.add(world(box->size * 0.5f));
    } else if (auto* polygon = dynamic_cast<const rs::PolygonCollider*>(&c)) {
        outline(polygon->points);
    } else if (auto* edges = dynamic_cast<const rs::EdgeCollider*>(&c)) {
        outline(edges->points);
    }
    return b;
}

bool circleTouches(rs::Vec2 centre, float radius, const Box& b) {
    if (b.empty()) return false;
    // Clamping finds the box point nearest to the centre. A centre inside gives distance 0, and a
    // circle that just reaches the edge does not touch.
    const float dx = centre.x - std::clamp(centre.x, b.lo.x, b.hi.x);
    const float dy = centre.y - std::clamp(centre.y, b.lo.y, b.hi.y);
    return dx * dx + dy * dy < radius * radius;
}

Box drawnBox(const rs::Entity& e) {
    Box b;
    // An inactive entity also hides its children, so the whole subtree is skipped.
    if (!e.activeInHierarchy()) return b;
    if (const auto* sprite = e.get<rs::Sprite>(); sprite && sprite->visible) {
        const rs::Vec2 mid = sprite->boundsCentre(), half = sprite->boundsSize() * 0.5f;
        b.add(mid - half);
        b.add(mid + half);
    }
    if (const auto* text = e.get<rs::Text>(); text && text->enabled && !text->text.empty()) {
        const rs::UiPlacement p = rs::placeUi(e);
        // Text on a canvas has no place in a world box.
        if (!p.canvas) {
            b.add(p.min());
            b.add(p.min() + p.extent());
        }
    }
    for (const rs::Transform* child : e.transform().children()) b.add(drawnBox(child->entity()));
    return b;
}

}  // namespace levels
