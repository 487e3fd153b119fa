#pragma once
// Gathers what the screen shows now from every active drawing component,
// in drawing order. Backend-independent: the window draws it, tests read it.

#include "platform/render/DrawList.h"

namespace rs {

class Game;

// Clears `list` and fills it: world commands first, then screen commands,
// each sorted by `order` (ties keep entity order).
void collectFrame(Game& game, DrawList& list);

}  // namespace rs
