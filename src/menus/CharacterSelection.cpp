/*
 * Turns a button press into a stored character number and a lit highlight, and leaves for another
 * scene through a delayed load. Buttons count from 1 while the name, highlight and value arrays
 * count from 0, so lookups subtract 1. The choice itself is kept in the progress store, not in a
 * member.
 */
#include "menus/CharacterSelection.h"

#include "menus/Links.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/Scenes.h"

namespace {
constexpr const char* kHighlightNames[characterselection::kCharacters] = {"o1", "o2", "o3", "o4", "o5", "o6"};
constexpr const char* kHandlerNames[characterselection::kCharacters] = {"my1", "my2", "my3", "my4", "my5", "my6"};
constexpr const char* kPanelNames[3] = {"p1", "p2", "p3"};
}  // namespace

void characterselection::reflect(rs::Reflect& r) {
    for (int i = 0; i < kCharacters; ++i) r(kHighlightNames[i], highlights[i]);
    r("logic", logic);
    for (int i = 0; i < 3; ++i) r(kPanelNames[i], panels[i]);
    reflectHandlers(r, std::make_index_sequence<kCharacters>{});
    r.op("playbutton", &characterselection::playbutton)
        .op("backlevel", &characterselection::backlevel)
        .op("myreview", &characterselection::myreview)
        .op("pclose", &characterselection::pclose);
}

// An operation takes a member function without arguments, so the fold makes one chooseHandler per
// index: index 0 ties "my1" to button 1, index 5 ties "my6" to button 6.
template <size_t... I>
void characterselection::reflectHandlers(rs::Reflect& r, std::index_sequence<I...>) {
    (r.op(kHandlerNames[I], &characterselection::chooseHandler<int(I) + 1>), ...);
}

// Every visit starts again from the first character.
void characterselection::onStart() {
    highlight(1);
    store().set(keys::selection, 1);
    rs::ads(game()).hideAllBanners();
}

// `button` must be 1..6, as the index is not checked. Clearing all highlights first means the
// previous choice need not be remembered.
void characterselection::highlight(int button) {
    for (auto& h : highlights) show(h, false);
    show(highlights[button - 1], true);
}

void characterselection::choose(int button) {
    // Button 2 stores 3 but still lights "o2", because the highlight follows the button and not
    // the stored value.
    store().set(keys::selection, kStored[button - 1]);
    highlight(button);
}

void characterselection::playbutton() {
    showRectangleBanners();
    showWhileLoading(logic, true);
    run(loadAfter(scenes::levelSelection, 2.5));
}

void characterselection::backlevel() {
    showRectangleBanners();
    showWhileLoading(logic, true);
    run(loadAfter(scenes::mainMenu, 2.5));
}

void characterselection::myreview() { menus::openLink(game(), menus::Link::ownReview); }

void characterselection::pclose() {
    for (auto& p : panels) show(p, false);
}
