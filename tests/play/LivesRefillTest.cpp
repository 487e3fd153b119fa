#include <gtest/gtest.h>

#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

TEST(addlive, AnEmptyStockIsHeldAtFiveForTheWholeScene) {
    TestGame tg;
    ASSERT_TRUE(tg.loadFile(RS_FIXTURES "/lives.json"));
    tg.frames(1);  // 1/60 s: no physics step yet
    EXPECT_EQ(tg.store().get("totallives"), 0);
    tg.frames(1);
    EXPECT_EQ(tg.store().get("totallives"), 5) << "from the first physics step on";
    tg.store().set("totallives", 4);  // a death in this scene
    tg.frames(2);
    EXPECT_EQ(tg.store().get("totallives"), 5);
}

TEST(addlive, AStockThatIsNotEmptyAtStartIsLeftAlone) {
    TestGame tg;
    tg.store().set("totallives", 3);
    ASSERT_TRUE(tg.loadFile(RS_FIXTURES "/lives.json"));
    tg.seconds(1);
    EXPECT_EQ(tg.store().get("totallives"), 3);
    tg.store().set("totallives", 0);  // the copy was taken at start
    tg.seconds(1);
    EXPECT_EQ(tg.store().get("totallives"), 0);
}

}  // namespace
