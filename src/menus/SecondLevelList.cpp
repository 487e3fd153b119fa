#include "menus/SecondLevelList.h"

#include <array>
#include <string>

#include "platform/core/Reflect.h"
#include "play/Scenes.h"

namespace {
const std::string& handlerName(int k) {
    static const auto names = [] {
        std::array<std::string, menucontroller::kScenes> n;
        for (int i = 0; i < menucontroller::kScenes; ++i) n[i] = "level" + std::to_string(i + 1);
        return n;
    }();
    return names.at(k - 1);
}
}  // namespace

void menucontroller::reflect(rs::Reflect& r) { reflectHandlers(r, std::make_index_sequence<kScenes>{}); }

template <size_t... I>
void menucontroller::reflectHandlers(rs::Reflect& r, std::index_sequence<I...>) {
    (r.op(handlerName(int(I) + 1).c_str(), &menucontroller::levelHandler<int(I) + 1>), ...);
}

// Like the level selection, the list ends the rooms' tracks: a room's loop would otherwise play
// on here, and the next room would find its track still marked as made and stay silent.
void menucontroller::onStart() {
    refillLivesAndDropAttempt();
    endLevelTracks();
}

// No twelfth scene is named anywhere; the twelfth button follows its neighbours and asks
// for "hlevel12", which the loader reports by name while that scene does not exist.
void menucontroller::loadSecondListLevel(int k) { load(scenes::secondList(k)); }
