#pragma once
// The rectangle of a UI element, relative to its parent's rectangle (a
// canvas is the whole reference canvas). Anchors are fractions of the parent
// rectangle; `size` is added to the span between the anchors, so equal
// anchors give a fixed size and anchors 0..1 with size 0 fill the parent.
// The entity's position is the offset of its pivot from the anchor point,
// and its scale grows the element (and its children) about the pivot.
// An element without a UiRect fills its parent.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class UiRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};

    void reflect(Reflect& r) override;
    // Width and height in the parent's units, before this element's scale.
    Vec2 rectSize() const;
};

}  // namespace rs
