#pragma once
// Runs the game from parsed options and returns the process exit code.

#include "app/Options.h"

namespace rs { class Registry; }

int runGame(const Options& options, const rs::Registry& registry);
