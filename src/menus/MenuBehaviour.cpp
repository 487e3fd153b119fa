/*
 * Menus inherit from here their ways to switch entities, reset store keys and change scenes. For a
 * load, showWhileLoading notes each entity's state before switching it, load or loadAfter asks for
 * the scene, and onLoadFailed uses those notes to put everything back.
 */
#include "menus/MenuBehaviour.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"

namespace menus {

void MenuBehaviour::show(const rs::Ref<rs::Entity>& e, bool on) {
    if (e) e->setActive(on);
}

void MenuBehaviour::showRectangleBanners() {
    rs::Ads& ads = rs::ads(game());
    ads.showBottomLeftRectangle();
    ads.showBottomRightRectangle();
}

int32_t MenuBehaviour::mirrorMusicMute(const rs::Ref<rs::Entity>& sound) {
    const int32_t mute = store().get(keys::mmute);
    if (mute == 1) show(sound, false);
    if (mute == 0) show(sound, true);
    return mute;
}

void MenuBehaviour::refillLivesAndDropAttempt() {
    rs::ProgressStore& s = store();
    s.set(keys::totallives, 5);
    for (const char* key : {keys::counterc1, keys::counterc2, keys::checkpointvalue, keys::star}) s.set(key, 0);
}

void MenuBehaviour::endLevelTracks() {
    rs::ProgressStore& s = store();
    for (const char* key : keys::ins) s.set(key, 0);
    for (const char* key : keys::created) s.set(key, 1);
}

void MenuBehaviour::load(const std::string& scene) { game().requestScene(scene); }

void MenuBehaviour::showWhileLoading(const rs::Ref<rs::Entity>& e, bool on) {
    if (!e) return;
    // Only the state before the first switch is kept. Recording a second call as well would store
    // the loading state as if it were the original.
    const bool known = std::any_of(beforeLoading_.begin(), beforeLoading_.end(), [&](const auto& b) { return b.first == e; });
    if (!known) beforeLoading_.emplace_back(e, e->activeSelf());
    e->setActive(on);
}

void MenuBehaviour::onLoadFailed(const std::string&) {
    // The list is emptied afterwards so that the next attempt records the entities afresh.
    for (auto it = beforeLoading_.rbegin(); it != beforeLoading_.rend(); ++it) show(it->first, it->second);
    beforeLoading_.clear();
}

// The name is taken by value because the sequence outlives the call; a reference to a caller's
// temporary would dangle by the end of the wait.
rs::Sequence MenuBehaviour::loadAfter(std::string scene, double seconds) {
    co_await wait(seconds);
    load(scene);
}

}  // namespace menus
