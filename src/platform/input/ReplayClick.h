#pragma once
// A replay's "click #id": presses whatever on that entity answers to "click".

#include <string>

namespace rs {

class Game;

void clickReplayTarget(Game& game, const std::string& id);

}  // namespace rs
