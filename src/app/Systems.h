#pragma once
namespace rs { class Game; }
// Adds every runtime system to a game, in the order the loop must drive them
// (UI before input, so a Submit the UI consumes never reaches play).
// The runner and the tests assemble games through this one function.
void installSystems(rs::Game& game);
