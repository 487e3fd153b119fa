#pragma once
// A drawn shape standing for an entity's picture: no bitmap art is needed to play.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

class Sprite final : public Component, public Drawable {
public:
    ShapeKind shape = ShapeKind::Box;
    Color color;
    Vec2 size{1, 1};
    bool flipX = false;
    bool visible = true;  // behaviours hide a sprite through this
    int order = 0;
    int face = 0;
    std::vector<Vec2> points;
    Color baseColor;  // the document's colour; animation tints multiply it

    void reflect(Reflect& r) override;
    void onBuilt() override { baseColor = color; }
    void draw(DrawList& list) const override;
    // World-space bounds, centre and size (rotation ignored).
    Vec2 boundsCentre() const;
    Vec2 boundsSize() const;
};

}  // namespace rs
