#pragma once
// The shape mark that goes with a colour wherever the colour means something
// (colour zombies, colour zones, colour targets), so that the colours read
// without telling red from yellow: blue a circle, red a triangle, yellow a
// square. The mark is the sprite of its own entity; it shows unless the
// player's setting "colourmarksoff" is 1, and stays upright on a rolling body.

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

class ColourMark : public rs::Behaviour {
public:
    bool upright = true;  // keep the mark level while its parent rolls

    void reflect(rs::Reflect& r) override;
    void onStart() override;
    void onFrame() override;

private:
    void refresh();
    rs::Ref<rs::Sprite> sprite_;
};
