#pragma once
// Where a UI element is on the screen: its canvas, its rectangle in canvas
// units and the order it draws in. Elements outside any canvas are laid out
// in world units around their entity instead.

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

class Canvas;
class Entity;

struct UiPlacement {
    const Canvas* canvas = nullptr;  // null: not under a canvas (world space)
    Vec2 origin;                     // the rectangle's corner at local (0,0), in canvas (or world) units
    Vec2 scale{1, 1};                // accumulated scale of the element and its parents
    Vec2 size;                       // the rectangle in its own units (before scale)
    int depth = 0;                   // entities between the element and its canvas

    Space space() const { return canvas ? Space::Screen : Space::World; }
    Vec2 centre() const { return origin + Vec2{size.x * scale.x, size.y * scale.y} * 0.5f; }
    Vec2 extent() const;             // width and height on screen, never negative
    Vec2 min() const;                // lower-left corner on screen
    bool contains(Vec2 p) const;
    // Draw order: canvases by their order, then deeper elements over their parents;
    // `layer` separates what one element draws (highlight 0, image 1, text 2).
    int drawOrder(int layer) const;
};

UiPlacement placeUi(const Entity& e);
// False when the element lies wholly outside the viewport of a scroll view it
// is scrolled in (it is neither drawn nor pressed then); `p` is its placement.
// The part of a partly visible element that the pointer can reach is in `visible`.
bool shownInScroll(const Entity& e, const UiPlacement& p, UiPlacement* visible = nullptr);
// The nearest canvas at or above the entity.
const Canvas* canvasOf(const Entity& e);

}  // namespace rs
