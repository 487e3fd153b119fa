#pragma once
namespace rs { class Registry; }
// Every type a document may name: the runtime's components and the game's behaviours.
void registerAllTypes(rs::Registry& registry);
