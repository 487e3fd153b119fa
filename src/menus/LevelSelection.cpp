/*
 * Ratings in the store decide what this screen shows. On start, a level rated 1 to 3 shows its
 * mark, makes the next button pressable and adds to the star total, and then the highest open
 * button of the remembered page is selected. A press arrives through a handler registered by name,
 * puts its level in the shared counter and starts a timed sequence that asks for the scene. The
 * demo buttons take a similar path with a fixed scene each.
 */
#include "menus/LevelSelection.h"

#include <string>

#include "menus/LevelPages.h"
#include "menus/Links.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UiSystem.h"
#include "play/Keys.h"
#include "play/Scenes.h"

using namespace menus;

void menulevel::reflect(rs::Reflect& r) {
    for (int level = 1; level <= kLevels; ++level) r(levelButtonName(level).c_str(), button(level));
    for (int level = 1; level <= kLevels; ++level)
        for (int rating = 1; rating <= kRatings; ++rating) r(ratingMarkName(level, rating).c_str(), mark(level, rating));
    r("bonus121", bonusButtons[0])("bonus122", bonusButtons[1]);
    r("totalstar", totalstar)("cam", cam)("canvas", canvas)("logic", logic)("counter", counter);

    // The sequence runs 0..121 and each index becomes one handler, so all 122 level names are
    // registered without a written list.
    reflectHandlers(r, std::make_index_sequence<kHandlers>{});
    r.op("demo16", &menulevel::demo16).op("demo31", &menulevel::demo31).op("demo46", &menulevel::demo46);
    r.op("chapter2lock", &menulevel::chapter2lock)
        .op("chapter3lock", &menulevel::chapter3lock)
        .op("chapter4lock", &menulevel::chapter4lock);
    r.op("fristpageload", &menulevel::fristpageload)
        .op("ch1hide", &menulevel::ch1hide)
        .op("ch2hide", &menulevel::ch2hide)
        .op("ch3hide", &menulevel::ch3hide);
    r.op("myreview", &menulevel::myreview).op("moregame", &menulevel::moregame);
}

// The level is part of the handler's type because a press brings no argument: index 0 registers
// "l1" with levelHandler<1>, index 121 registers "l122" with levelHandler<122>.
template <size_t... I>
void menulevel::reflectHandlers(rs::Reflect& r, std::index_sequence<I...>) {
    (r.op(levelHandlerName(int(I) + 1).c_str(), &menulevel::levelHandler<int(I) + 1>), ...);
}

// Rebuilt from the ratings on every visit, so the total is never a running count.
void menulevel::onStart() {
    refillLivesAndDropAttempt();
    rs::ProgressStore& s = store();
    // Zeroed before the loop, which adds to the stored value: ratings 3, 2 and 1 on the first
    // three levels leave 3, then 5, then 6.
    s.set(keys::totalstarnew, 0);
    for (int level = 1; level <= kLevels; ++level) {
        const int32_t rating = s.get(keys::levelKey(level));
        // An unrated level shows no mark and opens nothing. The range also keeps mark() within the
        // level's own three slots: rating 4 of level 1 would land on slot 3, the first mark of
        // level 2.
        if (rating < 1 || rating > kRatings) continue;
        show(mark(level, rating), true);
        // Level 120 has no successor in levelButtons; the loop for the bonus levels covers it.
        // Buttons are only ever opened here, so one without a rated predecessor keeps the state
        // the scene gave it.
        if (level < kLevels)
            if (rs::Button* next = button(level + 1).get()) next->interactable = true;
        s.set(keys::totalstarnew, s.get(keys::totalstarnew) + rating);
    }
    // A player who has cleared world 8 expects more: the bonus levels open by the same rule,
    // and their ratings stay out of the total of the 120.
    for (int level = kLevels + 1; level <= kLevels + 2; ++level) {
        // Level 121 looks at the rating of 120 and opens slot 0; level 122 looks at 121 and opens
        // slot 1.
        const int32_t before = s.get(keys::levelKey(level - 1));
        if (before >= 1 && before <= kRatings)
            if (rs::Button* b = bonusButtons[level - kLevels - 1].get()) b->interactable = true;
    }
    if (totalstar) totalstar->text = std::to_string(s.get(keys::totalstarnew));
    // Must come after both loops, since it searches for buttons they have made interactable.
    focusNewestOpenLevel();
}

// Enter starts the level a player is most likely after, not the page arrow.
void menulevel::focusNewestOpenLevel() {
    int page = store().get(keys::levelselection);
    // Only the local copy is corrected; the stored page stays as it was.
    if (page < UIManager::kFirstPage || page > UIManager::kLastPage) page = UIManager::kFirstPage;  // a fresh store's first page
    // Page 2 gives world 1 and page 9 gives world 8; page 10 gives 9, which is past kWorlds and
    // leaves the selection alone.
    const int world = page - UIManager::kFirstPage + 1;  // the last page holds the bonus levels, never opened here
    if (world > kWorlds) return;
    // Walks down from the world's last level, so the first open button found is the highest: world
    // 2 is searched from 30 to 16. If none is open, nothing is selected.
    for (int level = world * kLevelsPerWorld; level > (world - 1) * kLevelsPerWorld; --level)
        if (rs::Button* b = button(level).get(); b && b->interactable) {
            rs::uiSystem(game()).select(b);
            return;
        }
}

// The counter is shared by all presses. Press 5 and, a second later, 7: when the first wait ends
// the counter already reads 7, so level 7 is loaded.
void menulevel::pressLevel(int level) {
    counter = level;
    run(DelaySomething3());
}

// The level is read when the wait ends: of two quick presses, the later one wins.
rs::Sequence menulevel::DelaySomething3() {
    showRectangleBanners();
    rs::ads(game()).showPrimaryInterstitial();
    // Goes through showWhileLoading so that a failed load hides it again. The camera and canvas
    // are left as they are, unlike in demoLoad.
    showWhileLoading(logic, true);
    co_await wait(2.5);
    // Levels 1..120 have computed scene names, while 121 and 122 have their own. Any other value,
    // such as the initial 0, is logged and no scene is requested.
    if (counter >= 1 && counter <= kLevels)
        load(scenes::level(counter));
    else if (counter == kLevels + 1)
        load(scenes::clevel121);
    else if (counter == kLevels + 2)
        load(scenes::clevel122);
    else
        game().log().error("menulevel on '" + entity().id() + "': counter " + std::to_string(counter) +
                           " names no level (1..122)");
}

void menulevel::demo16() { run(DelaySomethingd1()); }
void menulevel::demo31() { run(DelaySomethingd2()); }
void menulevel::demo46() { run(DelaySomethingd3()); }

rs::Sequence menulevel::DelaySomethingd1() { return demoLoad(0); }
rs::Sequence menulevel::DelaySomethingd2() { return demoLoad(1); }
rs::Sequence menulevel::DelaySomethingd3() { return demoLoad(2); }

// The index is taken by value, so it is still valid after the wait. It must be 0..2, as the three
// callers pass it.
rs::Sequence menulevel::demoLoad(int which) {
    showWhileLoading(cam, false);
    showWhileLoading(canvas, false);
    showWhileLoading(logic, true);
    co_await wait(2.0);
    load(scenes::demos[which]);
}

void menulevel::chapter2lock() { run(chapterLockPause()); }
void menulevel::chapter3lock() { run(chapterLockPause()); }
void menulevel::chapter4lock() { run(chapterLockPause()); }

rs::Sequence menulevel::chapterLockPause() { co_await wait(0.1); }

void menulevel::myreview() { openLink(game(), Link::ownReview); }
void menulevel::moregame() { openLink(game(), Link::otherGame); }
