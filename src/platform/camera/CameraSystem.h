#pragma once
// Moves the following cameras after the frame hooks and sequences, so the
// view settles on where the ball ended up this frame.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace rs {

class CameraFollow;

class CameraSystem final : public System {
public:
    void add(CameraFollow& f);
    void lateUpdate(Game& game) override;

private:
    std::vector<Ref<CameraFollow>> followers_;
};

}  // namespace rs
