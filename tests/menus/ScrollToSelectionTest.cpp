/*
 * Runs the `ggg` component on a generated list: the fixture loads the scene, selects a button
 * through the UI system, lets frames pass and reads the scroll view's normalized position. There 1
 * is the top and 0 the bottom. Content 1000 high in a viewport 300 high leaves 700 to scroll, so
 * the expected positions are shares of 700. The other tests cover the cases in which the view must
 * not move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MenuTestSupport.h"
#include "menus/ScrollToSelection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

// A 300-high viewport over a list of ten 100-high buttons anchored at the content's top:
// b0 at the top ... b9 at the bottom. "other" is a button outside the list.
std::string listScene(float contentHeight, float speed, rs::Vec2 start) {
    std::string buttons;
    // Button i covers the stretch from 100 x i to 100 x i + 100 below the content's top. b3,
    // centred at -350, lies between 300 and 400, just under the first view.
    for (int i = 0; i < 10; ++i)
        buttons += std::string(i ? "," : "") + R"({"id":"b)" + std::to_string(i) + R"(","position":[0,)" +
                   std::to_string(-50 - 100 * i) +
                   R"(],"components":[{"type":"UiRect","anchorMin":[0.5,1],"anchorMax":[0.5,1],"size":[400,100]},
                                      {"type":"Button"}]})";
    return R"({"entities":[{"id":"canvas","components":[{"type":"Canvas","navigable":true}],"children":[
        {"id":"list","components":[{"type":"UiRect","size":[400,300]},
            {"type":"ScrollView","content":"#content","normalizedPosition":[)" +
           std::to_string(start.x) + "," + std::to_string(start.y) + R"(]},
            {"type":"ggg","scrollSpeed":)" +
           std::to_string(speed) + R"(}],
         "children":[{"id":"content","components":[{"type":"UiRect","anchorMin":[0.5,1],"anchorMax":[0.5,1],
                                                    "pivot":[0.5,1],"size":[400,)" +
           std::to_string(contentHeight) + R"(]}],"children":[)" + buttons + R"(]}]},
        {"id":"other","position":[600,0],"components":[{"type":"UiRect","size":[100,100]},{"type":"Button"}]}]}]})";
}

struct ScrollToSelection : ::testing::Test {
    TestGame tg;
    // The defaults give the 700 of scrolling and a view at the top. The position is read only
    // after a frame, and each call replaces the scene, so a test may enter several times.
    void enter(float contentHeight = 1000, float speed = 10, rs::Vec2 start = {0, 1}) {
        std::string error;
        ASSERT_TRUE(tg.load(listScene(contentHeight, speed, start), &error)) << error;
        tg.frames(1);
    }
    void select(const std::string& id) { rs::uiSystem(tg.game()).select(tg.get<rs::Button>(id)); }
    rs::Vec2 position() { return tg.get<rs::ScrollView>("list")->normalizedPosition; }
};

TEST_F(ScrollToSelection, ASelectionInSightDoesNotScroll) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // At the top the view shows 0 to 300, which b0, b1 and b2 fill exactly. A button that touches
    // the edge still counts as in sight.
    for (const char* id : {"b0", "b1", "b2"}) {
        select(id);
        tg.frames(5);
        EXPECT_FLOAT_EQ(position().y, 1) << id;
    }
}

struct TargetCase {
    const char* selected;
    float start;
    // For b5 from the top, its lower edge at 600 must meet the view's bottom, so the view moves
    // down by 300 and settles at 1 - 300/700 = 400/700. For b4 from the bottom, its upper edge at
    // 400 meets the view's top, which gives 1 - 400/700 = 300/700.
    float settles;  // normalized position that just brings the button in
};

class Targets : public ScrollToSelection, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Targets, TheViewSettlesWhereTheSelectedButtonJustShows) {
    ASSERT_NO_FATAL_FAILURE(enter(1000, 10, {0, GetParam().start}));
    select(GetParam().selected);
    // At speed 10 a frame covers a sixth of what is left, so the view nears its target without a
    // sudden stop. After 180 frames the rest is far below the tolerance.
    tg.seconds(3);
    EXPECT_NEAR(position().y, GetParam().settles, 1e-3);
}

// Going down the view stops with the button at its bottom edge, going up at its top edge.
INSTANTIATE_TEST_SUITE_P(Buttons, Targets,
                         ::testing::Values(TargetCase{"b9", 1, 0}, TargetCase{"b5", 1, 400.0f / 700},
                                           TargetCase{"b3", 1, 600.0f / 700}, TargetCase{"b0", 0, 1},
                                           TargetCase{"b4", 0, 300.0f / 700}),
                         [](const auto& info) { return std::string(info.param.selected); });

struct SpeedCase {
    float speed;
    float afterOneFrame;  // from 1 towards 0
};

class Speeds : public ScrollToSelection, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speeds, EachFrameCoversTheSpeedTimesFrameTimeShareOfTheWay) {
    // Both axes start at 1, so the sideways position has a way to go as well.
    ASSERT_NO_FATAL_FAILURE(enter(1000, GetParam().speed, {1, 1}));
    select("b9");
    tg.frames(1);
    EXPECT_NEAR(position().y, GetParam().afterOneFrame, 1e-4);
    EXPECT_NEAR(position().x, GetParam().afterOneFrame, 1e-4) << "the horizontal position goes to 0 alike";
}

// The share is speed / 60 at 60 frames a second, held between 0 and 1. Speed 10 leaves 1 - 1/6,
// and 30 leaves a half. 60 and 600 both arrive in one frame without overshooting, while 0 and -5
// do not move at all.
INSTANTIATE_TEST_SUITE_P(ScrollSpeeds, Speeds,
                         ::testing::Values(SpeedCase{10, 1 - 10.0f / 60}, SpeedCase{30, 0.5f}, SpeedCase{60, 0},
                                           SpeedCase{600, 0}, SpeedCase{0, 1}, SpeedCase{-5, 1}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so -5
                             // becomes "Minus5PerSecond".
                             const int v = int(info.param.speed);
                             return (v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v)) + "PerSecond";
                         });

TEST_F(ScrollToSelection, ContentNoTallerThanTheViewportNeverScrolls) {
    // The height left to scroll is 0 for the first case and negative for the second, and dividing
    // by 0 could give a position that is not a number. The start of 0.3 is neither end, so any
    // write would show.
    for (float height : {300.0f, 200.0f}) {
        ASSERT_NO_FATAL_FAILURE(enter(height, 10, {0, 0.3f}));
        select("b9");
        tg.frames(30);
        EXPECT_FLOAT_EQ(position().y, 0.3f) << height;
        EXPECT_FALSE(std::isnan(position().y));
    }
}

TEST_F(ScrollToSelection, ASelectionOutsideTheListLeavesTheViewAlone) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // Frames without a selection made by the test come first, then a selection that is no child of
    // the content. Neither may move the view.
    tg.frames(5);
    EXPECT_FLOAT_EQ(position().y, 1);
    select("other");
    tg.frames(5);
    EXPECT_FLOAT_EQ(position().y, 1);
}

TEST_F(ScrollToSelection, WithoutAScrollViewItReportsAndDoesNothing) {
    tg.load(R"({"entities":[{"id":"lonely","components":[{"type":"ggg"}]}]})");  // false: an error was logged
    tg.frames(3);
    EXPECT_EQ(tg->scene().name, "fixture") << "the scene plays on";
    // One error after three frames: the report comes once and names the entity.
    ASSERT_EQ(tg->log().errors().size(), 1u);
    EXPECT_NE(tg->log().errors()[0].find("'lonely'"), std::string::npos);
}

}  // namespace
