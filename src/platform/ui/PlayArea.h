#pragma once
// Where world hints stand: the part of the camera's view below the HUD band
// (UiSystem::topBand), a little inside the screen's edges. A hint is kept
// whole inside it while its place is in view; once its place has left, it
// stays at the edge and fades out over half its size, so it is never cut and
// never jumps.

#include "platform/core/Math.h"

namespace rs {

class Game;

struct PlayArea {
    Vec2 lo, hi;        // world units
    bool found = false;  // false without a camera: hints stand where they are
};

PlayArea playArea(const Game& game);

struct Kept {
    float centre = 0;
    float shown = 1;  // 1 while the anchor is in the range, down to 0 half a box beyond it
};

// A box of half-size `half` anchored at `anchor` on one axis, kept inside [lo, hi]. A box
// larger than the range keeps its far end (top, right) inside.
Kept keepInside(float anchor, float half, float lo, float hi);

// The widest a hint's lines run, as a share of the play area's width.
inline constexpr float kHintWidthShare = 0.6f;

}  // namespace rs
