/*
 * Checks one component that refills the stored `totallives` and one that resets a lives animation.
 * The refill decides at its scene's start whether the stock was empty, so a count stored before
 * the load steers it and a later write does not change that decision. The results are read from
 * the store and the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/Animator.h"
#include "play/LivesRefill.h"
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
    // Two more frames contain at least one physics step, and that step overwrites the 4, so the
    // refill repeats and is not a single write.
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

TEST(getlives, ResetsTheLivesAnimationWhenItsSceneStarts) {
    TestGame tg;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"lives","components":[{"type":"Animator"},{"type":"getlives"}]}]})"));
    tg.frames(1);
    const auto& lines = tg->trace().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("anim #lives life=0") != std::string::npos; }),
              1);
    EXPECT_EQ(tg.get<getlives>("lives")->amin.get(), tg.get<rs::Animator>("lives"));
}

}  // namespace
