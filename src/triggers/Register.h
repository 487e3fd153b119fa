#pragma once
namespace rs { class Registry; }
// Registers the switch, gate and trigger behaviours.
void registerTriggerBehaviours(rs::Registry& registry);
