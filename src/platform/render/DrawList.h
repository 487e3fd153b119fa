#pragma once
// What a frame looks like, as plain commands: drawn shapes and text in world
// or screen space. Visual components fill it; a backend turns it into pixels,
// and the headless one can be inspected by tests.
//
// World space is in world units, seen through the active camera (its
// orthographic size is half the visible height; its aspect fixes the width).
// Screen space is the 1920x1080 reference canvas (kCanvasSize in
// ui/Canvas.h), (0,0) at the bottom left. Both are scaled to fit the window
// and centred in it, with black bars where the window's shape differs, so a
// level looks the same on every screen. All world commands draw first (by
// `order`), then all screen commands (by `order`); equal orders keep the
// order they were added in.
//
// Per shape:
// - Circle, Box, RoundedBox, Star, Heart, Flag: fill the `size` box centred
//   on `position` (a circle of unequal sides is an ellipse).
// - Polygon: `points` are the outline around `position`, scaled by `size`
//   (so [1,1] keeps them as given); any simple outline, convex or not.
// - Text: `text` centred on `position`; `size.y` is the font size (the line
//   height) and `size.x` the width available (longer text is shrunk to fit;
//   0 means no limit), both in the command's units.
// `fill` below 1 shows only that share of the box, from the left (from the
// right when flipped), as progress bars do.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rs {

enum class ShapeKind { Circle, Box, RoundedBox, Polygon, Star, Heart, Flag, Text };
enum class Space { World, Screen };

struct DrawCommand {
    ShapeKind shape = ShapeKind::Box;
    Space space = Space::World;
    Vec2 position;        // centre; screen space is in canvas units with (0,0) at the bottom left
    float rotation = 0;   // degrees, counter-clockwise
    Vec2 size{1, 1};
    Color color;
    bool flipX = false;
    int order = 0;        // higher draws later (on top)
    float fill = 1;       // images with a fill amount: the visible share, left to right
    std::vector<Vec2> points;  // polygon outline, local to position
    std::string text;
    int face = 0;         // a small face drawn on the shape (see Faces.h); 0 none
    const void* source = nullptr;  // the component that drew it
};

class DrawList {
public:
    void add(DrawCommand c) { commands_.push_back(std::move(c)); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }
    void clear() { commands_.clear(); }

private:
    std::vector<DrawCommand> commands_;
};

// A component that draws. The renderer asks every active one each frame.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawList& list) const = 0;
};

}  // namespace rs
