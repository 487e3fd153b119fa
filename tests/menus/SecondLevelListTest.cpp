/*
 * Checks what the `menucontroller` scene does to the progress store on entry, and that its level
 * operations lead to the right scenes. Each test that loads a scene uses the temporary assets
 * folder, so a chosen level really loads and can be recognised by its name.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/SecondLevelList.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

const char* kScene = R"({"entities":[{"id":"list","components":[{"type":"menucontroller"}]}]})";

TEST(menucontroller, EnteringRefillsLivesDropsTheUnfinishedAttemptAndEndsTheRoomsTracks) {
    TestGame tg{{}, assetsWithMenuScenes()};
    // The keys are set before the load because the reset happens on entry. Each starts at a value
    // other than the expected one where it matters, such as 0 lives against 5.
    tg.store().set("totallives", 0);
    tg.store().set("ins3", 1);  // a room's loop came along
    tg.store().set("created3", 0);
    tg.store().set("star", 9);
    tg.store().set("checkpointvalue", 1);
    tg.store().set("counterc1", 9);
    tg.store().set("counterc2", 4);
    ASSERT_TRUE(tg.load(kScene));
    tg.frames(1);
    EXPECT_EQ(tg.store().get("totallives"), 5);
    for (const char* key : {"star", "checkpointvalue", "counterc1", "counterc2"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    // As in the level selection: the loop goes, and the next room makes its own.
    for (const char* key : {"ins", "ins1", "ins2", "ins3"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    for (const char* key : {"created", "created1", "created2", "created3"}) EXPECT_EQ(tg.store().get(key), 1) << key;
}

TEST(menucontroller, EachHandlerLoadsItsOwnSceneAtOnceWithoutAds) {
    // A sample with both ends of the range. Every round needs a new game, since the press replaces
    // the scene that holds the component.
    for (int k : {1, 2, 11, 12, 13, 24}) {
        TestGame tg{{}, assetsWithMenuScenes()};
        ASSERT_TRUE(tg.load(kScene));
        tg.frames(1);
        ASSERT_NO_FATAL_FAILURE(press(*tg.get<menucontroller>("list"), "level" + std::to_string(k)));
        tg.frames(1);
        EXPECT_EQ(tg->scene().name, "hlevel" + std::to_string(k));
        EXPECT_TRUE(adRequests(tg).empty());
    }
}

TEST(menucontroller, ThereAreExactly24Handlers) {
    menucontroller instance;
    // Guards the count, so that a handler added or dropped is noticed even though the test above
    // only samples them.
    EXPECT_EQ(rs::operationNames(instance).size(), 24u);
}

}  // namespace
