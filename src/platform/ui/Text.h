#pragma once
// Text centred in its rectangle. On a canvas it is one line, shrunk to fit the
// rectangle's width ('\n' starts another line). In the world it is a hint or
// a sign: with `keepInView` it wraps into even lines within the rectangle's
// width (at most 0.6 of the screen's) and stays inside the play area (PlayArea.h) while its place is in
// view; without, it stays on its spot and shrinks to fit (a name on a board).

#include <string>
#include <vector>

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
    bool keepInView = true;  // world texts only

    void reflect(Reflect& r) override;
    void draw(DrawList& list) const override;

private:
    void placeInPlayArea(DrawCommand& c, Vec2 rectSize) const;
    // The last wrapping, kept while the text, the width and the size stay.
    struct Wrapped {
        std::string text;
        float width = -1, font = -1;
        std::string lines;
        Vec2 box;
    };
    mutable Wrapped wrapped_;
};

}  // namespace rs
