/*
 * Fits a fixed aspect into the window and derives the matching scale, from the rectangle's height
 * for the world and from its width for the canvas. A window without area gives an empty rectangle
 * and scale 1, so toUnits does not divide by zero.
 */
#include "platform/render/Viewport.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace rs {

PixelRect letterbox(float windowW, float windowH, float aspect) {
    PixelRect r;
    // Written as !(aspect > 0) to catch NaN as well.
    if (windowW <= 0 || windowH <= 0 || !(aspect > 0)) return r;
    // A 1920x1080 window with aspect 4/3 is too wide: the height stays 1080, the width becomes
    // 1440, and 240 pixels are left on each side.
    if (windowW / windowH > aspect) {
        r.h = windowH;
        r.w = windowH * aspect;
    } else {
        r.w = windowW;
        r.h = windowW / aspect;
    }
    r.x = (windowW - r.w) / 2;
    r.y = (windowH - r.h) / 2;
    return r;
}

UnitMapping worldMapping(float windowW, float windowH, Vec2 cameraCentre, float orthographicSize, float aspect) {
    UnitMapping m;
    m.rect = letterbox(windowW, windowH, aspect);
    m.centre = cameraCentre;
    // A height of 1080 with orthographicSize 5 gives 108 pixels per unit.
    m.pixelsPerUnit = orthographicSize > 0 ? m.rect.h / (2 * orthographicSize) : 1;
    if (m.pixelsPerUnit <= 0) m.pixelsPerUnit = 1;
    return m;
}

UnitMapping canvasMapping(float windowW, float windowH) {
    UnitMapping m;
    m.rect = letterbox(windowW, windowH, kCanvasSize.x / kCanvasSize.y);
    m.centre = kCanvasSize * 0.5f;
    m.pixelsPerUnit = m.rect.w > 0 ? m.rect.w / kCanvasSize.x : 1;
    return m;
}

}  // namespace rs
