#pragma once
// A line of text on a canvas.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rs {

class Text : public Component {
public:
    std::string text;
    float fontSize = 32;  // canvas units
    Color color;
    void reflect(Reflect& r) override;
};

}  // namespace rs
