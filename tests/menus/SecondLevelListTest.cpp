#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/SecondLevelList.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

const char* kScene = R"({"entities":[{"id":"list","components":[{"type":"menucontroller"}]}]})";

TEST(menucontroller, EnteringRefillsLivesAndDropsTheUnfinishedAttempt) {
    TestGame tg{{}, assetsWithMenuScenes()};
    tg.store().set("totallives", 0);
    tg.store().set("star", 9);
    tg.store().set("checkpointvalue", 1);
    tg.store().set("counterc1", 9);
    tg.store().set("counterc2", 4);
    ASSERT_TRUE(tg.load(kScene));
    tg.frames(1);
    EXPECT_EQ(tg.store().get("totallives"), 5);
    for (const char* key : {"star", "checkpointvalue", "counterc1", "counterc2"}) EXPECT_EQ(tg.store().get(key), 0) << key;
}

TEST(menucontroller, EachHandlerLoadsItsOwnSceneAtOnceWithoutAds) {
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
    EXPECT_EQ(rs::operationNames(instance).size(), 24u);
}

}  // namespace
