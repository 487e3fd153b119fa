#pragma once
// What --print-state prints: every entity, then a hash of the whole state,
// so two runs of one replay can be compared at a glance.

#include <cstdint>
#include <string>

namespace rs {

class Game;

uint64_t stateHash(const Game& game);
std::string stateReport(const Game& game);  // lines ending with "state-hash HEX"

}  // namespace rs
