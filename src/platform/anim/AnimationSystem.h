#pragma once
// Advances every running animation controller once a frame, after the frame
// hooks and sequences, so a parameter set in a frame shows in that frame.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Roster.h"
#include "platform/core/System.h"

namespace rs {

class Animator;

class AnimationSystem final : public System {
public:
    void add(Animator& a);
    void remove(Animator& a);
    void lateUpdate(Game& game) override;

private:
    Roster<Animator> animators_;  // the active ones
};

AnimationSystem& animationSystem(Game& game);

}  // namespace rs
