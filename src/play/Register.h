#pragma once
namespace rs { class Registry; }
// Registers the level-play behaviours.
void registerPlayBehaviours(rs::Registry& registry);
