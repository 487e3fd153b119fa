#pragma once
// Where the world and the canvas land in a window of any shape: the largest
// rectangle of the wanted aspect, centred (black bars fill the rest), and the
// mappings between units and pixels (pixels have y down).

#include "platform/core/Math.h"

namespace rs {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// The centred rectangle of `aspect` (width / height) that fits the window.
PixelRect letterbox(float windowW, float windowH, float aspect);

// A view of `unitsHigh` units centred on `centre`, drawn into `rect`.
struct UnitMapping {
    PixelRect rect;
    Vec2 centre;
    float pixelsPerUnit = 1;

    Vec2 toPixels(Vec2 u) const {
        return {rect.x + rect.w / 2 + (u.x - centre.x) * pixelsPerUnit, rect.y + rect.h / 2 - (u.y - centre.y) * pixelsPerUnit};
    }
    Vec2 toUnits(Vec2 px) const {
        return {centre.x + (px.x - rect.x - rect.w / 2) / pixelsPerUnit, centre.y - (px.y - rect.y - rect.h / 2) / pixelsPerUnit};
    }
};

// The world through a camera of `orthographicSize` (half the visible height) and `aspect`.
UnitMapping worldMapping(float windowW, float windowH, Vec2 cameraCentre, float orthographicSize, float aspect);
// The reference canvas (kCanvasSize), (0,0) at its bottom left.
UnitMapping canvasMapping(float windowW, float windowH);

}  // namespace rs
