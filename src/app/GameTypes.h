#pragma once
namespace rs { class Registry; }
// Every type a document may name: the runtime's components and the game's behaviours.
// A behaviour that level scenes hold also has a row in tools/levels/level-rules.json,
// which says what a level must give it (docs/levels.md).
void registerAllTypes(rs::Registry& registry);
