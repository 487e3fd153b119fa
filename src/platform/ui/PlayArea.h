#pragma once
// Where world hints stand: the part of the camera's view below the HUD band
// (UiSystem::topBand), a little inside the screen's edges. A hint is kept
// whole inside it while its place is in view (under the HUD too); once its
// place has left the view, it stays at the edge and fades out over half its
// size, so it is never cut and never jumps.

#include "platform/core/Math.h"

namespace rs {

class Game;

struct PlayArea {
    Vec2 lo, hi;            // world units
    Vec2 viewLo, viewHi;    // the whole view
    bool found = false;     // false without a camera: hints stand where they are
};

PlayArea playArea(const Game& game);

struct Kept {
    float centre = 0;
    float shown = 1;  // 1 while the anchor is in view, down to 0 half a box beyond it
};

// A box of half-size `half` anchored at `anchor` on one axis, kept inside [lo, hi] (a box
// larger than that keeps its far end, top or right, inside), and faded as the anchor leaves
// [seenLo, seenHi].
Kept keepInside(float anchor, float half, float lo, float hi, float seenLo, float seenHi);

// The widest a hint's lines run, as a share of the play area's width.
inline constexpr float kHintWidthShare = 0.6f;

}  // namespace rs
