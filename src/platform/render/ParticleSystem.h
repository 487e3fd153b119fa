#pragma once
// Advances every active particle emitter once a frame, after the frame hooks.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace rs {

class ParticleEmitter;

class ParticleSystem final : public System {
public:
    void add(ParticleEmitter& e);
    void remove(ParticleEmitter& e);
    void lateUpdate(Game& game) override;
    size_t emitters() const { return emitters_.size(); }

private:
    std::vector<Ref<ParticleEmitter>> emitters_;
};

}  // namespace rs
