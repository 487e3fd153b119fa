#pragma once
// The level selection: opens each level whose predecessor holds a rating,
// shows the rating marks and the star total, and loads the chosen level.

#include <array>
#include <cstdint>
#include <utility>

#include "menus/LevelSelectionNames.h"
#include "menus/MenuBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class menulevel : public menus::MenuBehaviour {
public:
    // Scene fields "b1" ... "z15", by level - 1.
    std::array<rs::Ref<rs::Button>, menus::kLevels> levelButtons;
    // Scene fields "l11star" ... "z153star", by (level - 1) * 3 + rating - 1.
    std::array<rs::Ref<rs::Entity>, menus::kLevels * menus::kRatings> ratingMarks;
    // Scene fields "bonus121", "bonus122": opened like the others, by the rating of the level before.
    std::array<rs::Ref<rs::Button>, 2> bonusButtons;
    rs::Ref<rs::Text> totalstar;
    rs::Ref<rs::Entity> cam, canvas, logic;
    int32_t counter = 0;  // level of the latest press, read when the load happens

    rs::Ref<rs::Button>& button(int level) { return levelButtons[level - 1]; }
    rs::Ref<rs::Entity>& mark(int level, int rating) { return ratingMarks[(level - 1) * menus::kRatings + rating - 1]; }

    void reflect(rs::Reflect& r) override;
    void onStart() override;

    // The handlers "l1" ... "l122" call this with their level.
    void pressLevel(int level);
    void demo16();
    void demo31();
    void demo46();
    void chapter2lock();
    void chapter3lock();
    void chapter4lock();
    void fristpageload() {}
    void ch1hide() {}
    void ch2hide() {}
    void ch3hide() {}
    void myreview();
    void moregame();

private:
    template <int Level>
    void levelHandler() { pressLevel(Level); }
    template <size_t... I>
    void reflectHandlers(rs::Reflect& r, std::index_sequence<I...>);
    // Selects the highest open level of the page the level selection opens on.
    void focusNewestOpenLevel();

    rs::Sequence DelaySomething3();
    rs::Sequence DelaySomethingd1();
    rs::Sequence DelaySomethingd2();
    rs::Sequence DelaySomethingd3();
    rs::Sequence demoLoad(int which);
    rs::Sequence chapterLockPause();
};
