#pragma once
// Runs the game from parsed options and returns the process exit code.

#include <string>

#include "app/Options.h"

namespace rs {
class Game;
class Registry;
}  // namespace rs

int runGame(const Options& options, const rs::Registry& registry);
