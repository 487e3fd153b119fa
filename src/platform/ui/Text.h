#pragma once
// A line of text on a canvas, centred in its rectangle.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

class Text final : public Component, public Drawable {
public:
    std::string text;
    float fontSize = 32;  // canvas units (world units outside a canvas)
    Color color;
    bool enabled = true;  // hidden while false

    void reflect(Reflect& r) override;
    void draw(DrawList& list) const override;
};

}  // namespace rs
