#pragma once
// What the menu behaviours share: null-safe switching of scene entities,
// the two rectangle banners, the music mute mirror, and loading a scene after a wait.
// What a menu switches for a load (the loading screen on, its camera and canvas off) is
// switched back when the scene cannot be opened, so the player is where they were.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

namespace menus {

class MenuBehaviour : public rs::Behaviour {
public:
    void onLoadFailed(const std::string& scene) override;

protected:
    // A reference the scene left empty switches nothing.
    static void show(const rs::Ref<rs::Entity>& e, bool on);
    void showRectangleBanners();
    // Reads "mmute" and mirrors it onto a sound entity: 1 switches it off, 0 on, any
    // other value leaves it as it is. Returns the value read.
    int32_t mirrorMusicMute(const rs::Ref<rs::Entity>& sound);
    // Entering a level list: a fresh stock of 5 lives, and the unfinished attempt is dropped.
    void refillLivesAndDropAttempt();
    // Entering a level list: the persistent music tracks remove themselves, and their spawners
    // may make them afresh in the next level.
    void endLevelTracks();
    void load(const std::string& scene);
    // Waits on scaled time, then asks for the scene.
    rs::Sequence loadAfter(std::string scene, double seconds);
    // `show` for the wait before a scene change: a load that fails switches it back.
    void showWhileLoading(const rs::Ref<rs::Entity>& e, bool on);

private:
    std::vector<std::pair<rs::Ref<rs::Entity>, bool>> beforeLoading_;  // each entity as it was
};

}  // namespace menus
