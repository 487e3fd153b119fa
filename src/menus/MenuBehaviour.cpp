#include "menus/MenuBehaviour.h"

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

void MenuBehaviour::load(const std::string& scene) { game().requestScene(scene); }

rs::Sequence MenuBehaviour::loadAfter(std::string scene, double seconds) {
    co_await wait(seconds);
    load(scene);
}

}  // namespace menus
