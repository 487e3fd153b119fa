#pragma once
namespace rs { class Registry; }
// Registers the bosses, colour zombies and chasers.
void registerBossBehaviours(rs::Registry& registry);
