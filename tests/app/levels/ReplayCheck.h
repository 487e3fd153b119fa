#pragma once
// The last content rule: a level's clear replay, played by the game itself from a
// fresh store, reaches the exit with three marks, and plays the same twice.

#include <vector>

#include "app/levels/LevelCheck.h"

namespace levels {

std::vector<Fault> checkClearReplay(const Level& level, const std::string& assets);

}  // namespace levels
