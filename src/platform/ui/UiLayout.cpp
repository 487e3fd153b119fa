/*
 * Works out where a UI element sits by walking its parents. placeUi finds the outermost canvas and
 * lays out each level inside the one above it with placeIn, so position, scale and depth build up
 * on the way down; with no canvas it uses a world-space rectangle around the entity. shownInScroll
 * clips such a placement against enclosing scroll views. Nothing is cached, so a moved parent
 * counts at the next call.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace rs {

void Canvas::reflect(Reflect& r) {
    r("order", order)("navigable", navigable)("firstSelected", firstSelected)("coversTop", coversTop);
}
void Canvas::onActivated() { uiSystem(game()).addCanvas(*this); }
void Canvas::onDeactivated() { uiSystem(game()).removeCanvas(*this); }

void UiRect::reflect(Reflect& r) { r("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("size", size); }

Vec2 UiRect::rectSize() const { return placeUi(entity()).size; }

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Lays `e` out inside its parent's placement `p`.
UiPlacement placeIn(const Entity& e, const UiPlacement& p) {
    // Without a UiRect an element fills its parent.
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (const UiRect* r = e.get<UiRect>()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        sizeDelta = r->size;
    }
    const Vec2 aMin = mul(anchorMin, p.size), aMax = mul(anchorMax, p.size);
    // A parent 400 wide with anchors 0 to 1 and size -40 gives 360; a negative result becomes an
    // empty rectangle.
    Vec2 size = (aMax - aMin) + sizeDelta;
    size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
    const Vec2 anchorPoint = aMin + mul(aMax - aMin, pivot);
    const Transform& t = e.transform();
    const Vec2 pivotAt = anchorPoint + t.localPosition.xy();
    const Vec2 s{t.localScale.x, t.localScale.y};
    UiPlacement out = p;
    // Backing off by the scaled size keeps the pivot fixed: in an unscaled parent at 0, a 100 wide
    // element with its middle at 520 starts at 470 at scale 1 and at 420 at scale 2.
    out.origin = p.origin + mul(p.scale, pivotAt - mul(mul(size, pivot), s));
    out.scale = mul(p.scale, s);
    out.size = size;
    out.depth = p.depth + 1;
    if (const Canvas* c = e.get<Canvas>()) out.canvas = c;  // a nested canvas sorts on its own
    return out;
}

}  // namespace

const Canvas* canvasOf(const Entity& e) {
    for (const Entity* x = &e; x; x = x->parent())
        if (const Canvas* c = x->get<Canvas>()) return c;
    return nullptr;
}

UiPlacement placeUi(const Entity& e) {
    // The chain from the element up to the outermost canvas.
    std::vector<const Entity*> chain;
    // Overwritten at each canvas on the way up, so it ends as the outermost one.
    const Entity* root = nullptr;
    for (const Entity* x = &e; x; x = x->parent()) {
        chain.push_back(x);
        if (x->get<Canvas>()) root = x;
    }
    UiPlacement p;
    if (!root) {
        // World space: the rectangle is centred on the entity (pivot honoured), in world units.
        const UiRect* rect = e.get<UiRect>();
        const Vec2 size = rect ? rect->size : Vec2{1, 1};
        const Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
        p.scale = e.transform().worldScale();
        p.size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
        p.origin = e.transform().position().xy() - mul(mul(p.size, pivot), p.scale);
        return p;
    }
    while (chain.back() != root) chain.pop_back();
    p.canvas = root->get<Canvas>();
    p.size = kCanvasSize;
    // Starts one below the root, which takes the whole reference canvas whatever its own UiRect or
    // transform says.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) p = placeIn(**it, p);
    return p;
}

bool shownInScroll(const Entity& e, const UiPlacement& p, UiPlacement* visible) {
    Vec2 lo = p.min(), hi = lo + p.extent();
    for (const Entity* x = e.parent(); x; x = x->parent()) {
        const ScrollView* s = x->get<ScrollView>();
        if (!s || s->viewportEntity() != x) continue;
        const UiPlacement v = placeUi(*x);
        const Vec2 vlo = v.min(), vhi = vlo + v.extent();
        lo = {std::max(lo.x, vlo.x), std::max(lo.y, vlo.y)};
        hi = {std::min(hi.x, vhi.x), std::min(hi.y, vhi.y)};
        // A span of 80 to 120 in a viewport of 100 to 300 leaves 100 to 120; merely touching an
        // edge counts as hidden, and `visible` stays unwritten.
        if (lo.x >= hi.x || lo.y >= hi.y) return false;
    }
    if (visible) {
        *visible = p;
        visible->origin = lo;
        visible->scale = {1, 1};
        visible->size = hi - lo;
    }
    return true;
}

Vec2 UiPlacement::extent() const { return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)}; }

Vec2 UiPlacement::min() const {
    // A negative scale puts the far corner below the origin, so the smaller of the two is taken on
    // each axis.
    const Vec2 far = origin + mul(size, scale);
    return {std::min(origin.x, far.x), std::min(origin.y, far.y)};
}

bool UiPlacement::contains(Vec2 q) const {
    const Vec2 lo = min(), ext = extent();
    return q.x >= lo.x && q.y >= lo.y && q.x <= lo.x + ext.x && q.y <= lo.y + ext.y;
}

int UiPlacement::drawOrder(int layer) const {
    const int canvasOrder = canvas ? std::clamp(canvas->order, -100000, 100000) : 0;
    // Depth and layer add at most 902, below the 1000 between canvas orders, so no element rises
    // into the next canvas. Order 2, depth 4, layer 1 gives 2013.
    return canvasOrder * 1000 + std::min(depth, 300) * 3 + layer;
}

}  // namespace rs
