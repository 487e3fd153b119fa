#pragma once
namespace rs { class Registry; }
// Registers the player ball's behaviours.
void registerPlayerBehaviours(rs::Registry& registry);
