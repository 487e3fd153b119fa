#pragma once
namespace rs { class Registry; }
// Registers the menu behaviours.
void registerMenuBehaviours(rs::Registry& registry);
