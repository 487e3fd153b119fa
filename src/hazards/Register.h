#pragma once
namespace rs { class Registry; }
// Registers the bombs, the breakable block, the bomb spawners and the bomb counter.
void registerHazardBehaviours(rs::Registry& registry);
