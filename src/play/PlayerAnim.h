#pragma once
// The player ball's animation, as the small play behaviours drive it.

namespace rs { class Game; }

// Sets "pstate" on the animation of the active ball; nothing without a ball or animation.
void setPlayerPstate(rs::Game& game, int value);
