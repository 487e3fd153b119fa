#pragma once
namespace rs { class Registry; }
// Registers the force pads and moving mechanisms.
void registerMechanismBehaviours(rs::Registry& registry);
