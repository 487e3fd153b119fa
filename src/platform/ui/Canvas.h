#pragma once
// The root of a screen-space UI. Everything below it is laid out in canvas
// units on the 1920x1080 reference canvas, (0,0) at the bottom left, which
// the renderer scales to the window (letterboxed like the camera).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rs {

class Button;

inline constexpr Vec2 kCanvasSize{1920, 1080};

class Canvas final : public Component {
public:
    int order = 0;           // higher canvases draw on top and take the pointer first
    bool navigable = false;  // arrows, d-pad and Submit drive its buttons (menus, the pause menu)
    Ref<Button> firstSelected;  // selected when navigation reaches it; else its first button
    // A HUD along the top of the screen: world hints keep below its lowest element (UiSystem::topBand).
    bool coversTop = false;

    void reflect(Reflect& r) override;
    void onActivated() override;
    void onDeactivated() override;
};

}  // namespace rs
