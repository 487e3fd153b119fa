/*
 * Keeps a list of emitters without duplicates and steps each one by the frame's deltaTime.
 * Emitters join on activation and leave on deactivation; references that have become null are
 * dropped before stepping.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/render/ParticleEmitter.h"

namespace rs {

void ParticleSystem::add(ParticleEmitter& e) {
    for (const auto& r : emitters_)
        if (r.get() == &e) return;
    emitters_.push_back(Ref<ParticleEmitter>(&e));
}

void ParticleSystem::remove(ParticleEmitter& e) {
    std::erase_if(emitters_, [&](const Ref<ParticleEmitter>& r) { return !r || r.get() == &e; });
}

void ParticleSystem::lateUpdate(Game& game) {
    std::erase_if(emitters_, [](const Ref<ParticleEmitter>& r) { return !r; });
    const float dt = game.time().deltaTime;
    // While time stands still, bursts wait too, since simulate is not called.
    if (dt <= 0) return;
    for (size_t i = 0; i < emitters_.size(); ++i)
        if (ParticleEmitter* e = emitters_[i].get()) e->simulate(dt);
}

}  // namespace rs
