#pragma once
// What a frame looks like, as plain commands: drawn shapes and text in world
// or screen space. Visual components fill it; a backend turns it into pixels,
// and the headless one can be inspected by tests.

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
    int face = 0;         // a small face drawn on the shape (characters, enemies); 0 none
    const void* source = nullptr;  // the component that drew it
};

class DrawList {
public:
    void add(DrawCommand c) { commands_.push_back(std::move(c)); }
    const std::vector<DrawCommand>& commands() const { return commands_; }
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
