#pragma once
// A filled shape on a canvas; a fill amount below 1 shows only part of it
// (bars), from the left.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

class Image final : public Component, public Drawable {
public:
    enum class Shape { Box, RoundedBox, Circle, Star, Heart, Flag };

    float fillAmount = 1;  // 0..1
    Color color;
    Shape shape = Shape::Box;
    bool enabled = true;   // hidden while false
    Vec2 lookScale{1, 1};  // an animation state's scale; not a document field

    void reflect(Reflect& r) override;
    void draw(DrawList& list) const override;
};

}  // namespace rs
