#pragma once
// One state of an entity's animation controller, a component beside its
// Animator; the states are tried in document order every frame:
//   {"type": "AnimState", "name": "hurt", "param": "pstate", "test": "equals", "value": 2,
//    "tint": "#ff8080", "scale": [1.1, 0.9], "blend": 0.1}
// - A state with no `param` is the entry state: it holds only at the start.
// - "trigger" holds while that trigger is set; entering the state consumes it.
// - The first state whose condition holds is entered (re-entered for a
//   trigger); when none holds, the current state stays. A state entered is
//   kept at least `hold` seconds.
// Its look: `tint` multiplies the colour of the entity's Sprite, Image or
// Text, `scale` its size, `shape` and `face` replace the sprite's. The look
// is reached over `blend` seconds from the one shown before. `frameTints`,
// `frameScales` and `frameFaces` make a frame sequence at `frameRate` per
// second, looping unless `loop` is false (the last frame stays).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class AnimState final : public Component {
public:
    enum class Test { Equals, NotEquals, Above, Below, Trigger };
    // The sprite shapes, with "keep" first: a state need not change the shape.
    enum class Shape { Keep, Circle, Box, RoundedBox, Polygon, Star, Heart, Flag };

    std::string name;
    std::string param;
    Test test = Test::Equals;
    float value = 0;
    float hold = 0;

    Color tint;
    Vec2 scale{1, 1};
    Shape shape = Shape::Keep;
    int face = -1;  // -1 keeps the sprite's face
    float blend = 0;

    std::vector<Color> frameTints;
    std::vector<Vec2> frameScales;
    std::vector<int32_t> frameFaces;
    float frameRate = 10;
    bool loop = true;

    void reflect(Reflect& r) override;
    size_t frameCount() const;
};

}  // namespace rs
