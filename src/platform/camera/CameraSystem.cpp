/*
 * Keeps a list of following cameras and steps each one once per late update, after dropping
 * references to those that are gone.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/CameraFollow.h"
#include "platform/core/Game.h"

namespace rs {

// Cameras register at every activation; a second entry would move one twice per frame.
void CameraSystem::add(CameraFollow& f) {
    for (const auto& r : followers_)
        if (r.get() == &f) return;
    followers_.push_back(Ref<CameraFollow>(&f));
}

void CameraSystem::lateUpdate(Game& game) {
    std::erase_if(followers_, [](const Ref<CameraFollow>& r) { return !r; });
    const float dt = game.time().deltaTime;
    for (const auto& r : followers_)
        if (CameraFollow* f = r.get()) f->follow(dt);
}

}  // namespace rs
