#pragma once
// A drawn shape standing for an entity's picture: no bitmap art is needed to play.
// `color` is what is drawn (behaviours tint and fade through it); `baseColor`
// keeps the document's colour so animation tints can multiply it.

#include <string>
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
    int face = 0;         // see Faces.h
    std::vector<Vec2> points;
    std::string text;     // what shape "text" writes (size.y is its height)
    Color baseColor;  // the document's colour; animation tints multiply it

    void reflect(Reflect& r) override;
    void onBuilt() override;
    void draw(DrawList& list) const override;

    // The renderer's switch, as behaviours name it ("disable the sprite").
    bool isEnabled() const { return visible; }
    void setEnabled(bool e) { visible = e; }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    // World-space bounds, centre and size (rotation ignored; a polygon's are its outline's).
    Vec2 boundsCentre() const;
    Vec2 boundsSize() const;
    // The size of the drawn shape itself, before the entity's scale (a polygon's outline box).
    Vec2 ownSize() const;
};

}  // namespace rs
