/*
 * Moves a content entity behind a viewport according to a normalized position. Setting the
 * position and dragging both end in apply(), which measures where the two rectangles are now and
 * shifts the content by the difference. Since it corrects towards a target instead of adding
 * steps, it can be called repeatedly without drift.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace rs {

void ScrollView::reflect(Reflect& r) {
    r("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical);
    r("normalizedPosition", normalizedPosition);
}

void ScrollView::onActivated() {
    uiSystem(game()).addScroll(*this);
    setNormalizedPosition(normalizedPosition);
}

void ScrollView::onDeactivated() { uiSystem(game()).removeScroll(*this); }

const Entity* ScrollView::viewportEntity() const { return viewport ? viewport.get() : &entity(); }

void ScrollView::setNormalizedPosition(Vec2 p) {
    // A NaN or infinite value becomes 0, since clamping would let NaN through to the transform.
    auto clamp01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    normalizedPosition = {clamp01(p.x), clamp01(p.y)};
    apply();
}

Vec2 ScrollView::travel() const {
    const Entity* view = viewportEntity();
    if (!content || !view) return {0, 0};
    return placeUi(*content).extent() - placeUi(*view).extent();
}

void ScrollView::apply() {
    Entity* c = content.get();
    const Entity* view = viewportEntity();
    if (!c || !view || c == view) return;
    const UiPlacement vp = placeUi(*view), cp = placeUi(*c);
    const Vec2 vMin = vp.min(), vExt = vp.extent(), cMin = cp.min(), cExt = cp.extent();
    Vec2 delta;
    if (horizontal) {
        const float room = vExt.x - cExt.x;  // negative when the content is wider
        // With a viewport 400 wide and content 1000 wide, room is -600, so position 0.5 puts the
        // content's left edge 300 left of the viewport's.
        const float wantMin = vMin.x + (room < 0 ? room * normalizedPosition.x : 0);
        delta.x = wantMin - cMin.x;
    }
    if (vertical) {
        const float room = vExt.y - cExt.y;
        // The lower edge is what gets placed. Content shorter than the viewport is raised by the
        // whole room so that the tops meet; taller content has its top aligned at 1 and its bottom
        // at 0.
        const float wantMin = vMin.y + (room < 0 ? room * normalizedPosition.y : room);
        delta.y = wantMin - cMin.y;
    }
    // Leaves the transform untouched when the content is already in place.
    if (std::fabs(delta.x) < 1e-4f && std::fabs(delta.y) < 1e-4f) return;
    // The content moves in its parent's units.
    Vec2 parentScale{1, 1};
    if (const Entity* parent = c->parent()) parentScale = placeUi(*parent).scale;
    // A parent scaled to zero has no local offset that would give the wanted move, and dividing by
    // it would spoil the position.
    if (parentScale.x == 0 || parentScale.y == 0) return;
    Transform& t = c->transform();
    Vec3 lp = t.localPosition;
    lp.x += delta.x / parentScale.x;
    lp.y += delta.y / parentScale.y;
    t.setLocalPosition(lp);
}

void ScrollView::dragBy(Vec2 delta) {
    const Vec2 room = travel();
    Vec2 n = normalizedPosition;
    // Content follows the pointer: dragging up shows what lies further down.
    if (horizontal && room.x > 0) n.x -= delta.x / room.x;
    // With 600 units of travel, dragging up by 60 lowers y by 0.1. An axis without travel keeps
    // its position, which also avoids a division by zero.
    if (vertical && room.y > 0) n.y -= delta.y / room.y;
    setNormalizedPosition(n);
}

}  // namespace rs
