#pragma once
// The player's controls beside the game's input actions: roll left, roll right,
// jump and pause, one control each on the keyboard and on the gamepad, with
// their defaults (A and D and the left stick roll beside the document's arrows
// and d-pad; P and Start pause beside Escape) and their progress-store keys.

#include "platform/input/PlayerBindings.h"

rs::PlayerControlsTable playerControls();
