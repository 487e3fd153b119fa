#pragma once
namespace rs { class Registry; }
// Registers the zombie behaviours.
void registerEnemyBehaviours(rs::Registry& registry);
