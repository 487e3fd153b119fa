/*
 * Finds the world rectangle in which hints may stand, and fits a box into such a range one axis at
 * a time.
 */
#include "platform/ui/PlayArea.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/core/Game.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace rs {

namespace {
constexpr float kMargin = 0.03f;  // of the view's height, kept clear at the edges
}

PlayArea playArea(const Game& game) {
    PlayArea a;
    const View v = currentView(game);
    if (!v.camera) return a;
    const float h = 2 * v.orthographicSize, w = h * v.aspect, margin = kMargin * h;
    const UiSystem* ui = game.system<UiSystem>();
    // Canvas units become world units by their share of the height: a band of 108 in a view 10
    // high takes 1.
    const float band = ui ? ui->topBand() / kCanvasSize.y * h : 0;
    a.viewLo = {v.centre.x - w / 2, v.centre.y - h / 2};
    a.viewHi = {v.centre.x + w / 2, v.centre.y + h / 2};
    a.lo = a.viewLo + Vec2{margin, margin};
    a.hi = a.viewHi - Vec2{margin, band + margin};
    a.found = a.hi.x > a.lo.x && a.hi.y > a.lo.y;
    return a;
}

Kept keepInside(float anchor, float half, float lo, float hi, float seenLo, float seenHi) {
    Kept k;
    // The oversized case must come first: std::clamp needs its lower bound not above its upper
    // one.
    k.centre = 2 * half >= hi - lo ? hi - half : std::clamp(anchor, lo + half, hi - half);
    const float beyond = std::max({seenLo - anchor, anchor - seenHi, 0.0f});
    // The floor of 0.5 keeps a tiny or zero box from dividing by zero.
    k.shown = std::clamp(1 - beyond / std::max(half, 0.5f), 0.0f, 1.0f);
    return k;
}

}  // namespace rs
