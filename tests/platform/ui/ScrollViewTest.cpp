// The scroll view: the normalized position picks the part of the content that
// shows, clamped to 0..1; short content stays at the top; a pointer drag
// scrolls without pressing the button it started on.

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "support/TestGame.h"
#include "UiProbe.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// A 400x300 viewport at the canvas centre (y 390..690) over 400x1200 content.
const char* kList = R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
  {"id":"c","components":[{"type":"Canvas"}],"children":[
    {"id":"view","components":[{"type":"UiRect","size":[400,300]},
      {"type":"ScrollView","content":"#list","normalizedPosition":[0,1]}],"children":[
      {"id":"list","components":[{"type":"UiRect","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,1200]}],"children":[
        {"id":"item","components":[{"type":"UiRect","anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],"size":[300,100]},
          {"type":"Button","onClick":["#probe/ClickProbe.a"]}]},
        {"id":"low","position":[0,-1000],"components":[{"type":"UiRect","anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],"size":[300,100]},
          {"type":"Image"},{"type":"Button","onClick":["#probe/ClickProbe.b"]}]}]}]}]}]})";

struct List : ::testing::Test {
    TestGame tg{rs::test::registerClickProbe};
    ScrollView* view = nullptr;
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg.load(kList, &err)) << err;
        tg.frames(1);
        view = tg.get<ScrollView>("view");
    }
    float contentTop() { return placeUi(*tg.byId("list")).min().y + 1200; }
};

TEST_F(List, TheNormalizedPositionPicksThePartShown) {
    struct Case {
        float set, expectN, expectTop;
    } cases[] = {
        {1, 1, 690},       // the top of the content at the top of the viewport
        {0, 0, 1590},      // its bottom at the bottom: 900 further up
        {0.5f, 0.5f, 1140},
        {1.7f, 1, 690},    // clamped
        {-2, 0, 1590},
    };
    for (const Case& c : cases) {
        view->setVerticalNormalizedPosition(c.set);
        tg.frames(1);
        EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), c.expectN) << c.set;
        EXPECT_NEAR(contentTop(), c.expectTop, 1e-3) << c.set;
    }
}

TEST_F(List, ShortContentStaysAtTheTop) {
    tg.get<UiRect>("list")->size = {0, 200};
    view->setVerticalNormalizedPosition(0);
    tg.frames(1);
    EXPECT_NEAR(placeUi(*tg.byId("list")).min().y + 200, 690, 1e-3);
}

TEST_F(List, DraggingScrollsAndDoesNotPress) {
    auto& dev = tg->devices();
    dev.set("<Pointer>/x", 960);
    dev.set("<Pointer>/y", 650);  // on the item at the top of the list
    dev.press("<Pointer>/press");
    tg.frames(1);
    dev.set("<Pointer>/y", 740);  // drag up by 90 of the 900 the content can travel
    tg.frames(1);
    dev.release("<Pointer>/press");
    tg.frames(1);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.9f, 1e-4);
    EXPECT_EQ(tg.get<rs::test::ClickProbe>("probe")->a, 0);

    view->setVerticalNormalizedPosition(1);
    rs::test::tap(tg, 960, 650);
    EXPECT_EQ(tg.get<rs::test::ClickProbe>("probe")->a, 1) << "a tap still presses";
}

TEST_F(List, WhatIsScrolledAwayIsNeitherDrawnNorPressed) {
    // "low" sits 1000 below the top of the content: out of view at the top, in view at the bottom.
    DrawList list;
    tg.get<Image>("low")->draw(list);
    EXPECT_TRUE(list.commands().empty());
    rs::test::tap(tg, 960, -350);  // where it is, far below the viewport
    EXPECT_EQ(tg.get<rs::test::ClickProbe>("probe")->b, 0);

    view->setVerticalNormalizedPosition(0);  // content top at 1590: "low" spans 490..590
    tg.frames(1);
    tg.get<Image>("low")->draw(list);
    EXPECT_EQ(list.commands().size(), 1u);
    rs::test::tap(tg, 960, 540);
    EXPECT_EQ(tg.get<rs::test::ClickProbe>("probe")->b, 1);
}

}  // namespace
