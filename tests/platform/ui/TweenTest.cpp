// The panel tween: standard easing curves, moving in and out and scaling in
// over the configured times, restarting from where the panel is, on unscaled
// time so it runs while the game is paused.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Easing.h"
#include "platform/ui/UiTween.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

TEST(Easing, CurvesMatchTheStandardShapes) {
    // A curve, the share of its time that has passed, and the value expected there. Back and
    // elastic curves may leave 0..1 on the way, as OutBack does with 1.0877 at half time.
    struct Case {
        Ease curve;
        float t, expect;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InOutSine, 0.25f, 0.14645f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.5f, 0.13397f},
        {Ease::InBack, 0.5f, -0.08770f},    {Ease::OutBack, 0.5f, 1.08770f},   {Ease::InOutBack, 0.25f, -0.09968f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutElastic, 0.5f, 1.01563f}, {Ease::InElastic, 0.5f, -0.01563f}, {Ease::InOutElastic, 0.5f, 0.5f},
    };
    // The table is rounded to about five decimals, hence the tolerance of 1e-4.
    for (const Case& c : cases) EXPECT_NEAR(ease(c.curve, c.t), c.expect, 1e-4) << int(c.curve);
    // Every curve starts at 0 and ends at 1, and time outside 0..1 is clamped.
    for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
        // The loop runs over the enumerators by number up to InOutBounce, so a curve added after
        // that one would not be checked here.
        EXPECT_NEAR(ease(Ease(i), 0), 0, 1e-6) << i;
        EXPECT_NEAR(ease(Ease(i), 1), 1, 1e-6) << i;
        EXPECT_NEAR(ease(Ease(i), -3), 0, 1e-6) << i;
        EXPECT_NEAR(ease(Ease(i), 7), 1, 1e-6) << i;
    }
}

// The page loads at its out position, x 2000, and its in position is x 0. All easings are linear,
// so the expected values can be worked out by hand: 2000 units take 1 s in and 0.5 s out.
struct Panel : ::testing::Test {
    TestGame tg;
    UiTween* tween = nullptr;
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"c","components":[{"type":"Canvas"}],"children":[
          {"id":"page","position":[2000,0],"components":[{"type":"UiRect","size":[800,600]},
            {"type":"UiTween","inPosition":[0,0],"outPosition":[2000,0],"moveInTime":1,"moveOutTime":0.5,
             "moveInEase":"linear","moveOutEase":"linear","scaleFrom":[0.5,0.5],"scaleTo":[1,1],"scaleTime":0.4,"scaleEase":"linear"}]}]}]})",
                            &err))
            << err;
        tween = tg.get<UiTween>("page");
    }
    // Both look the page up anew and return a copy, so a value read before a step does not change
    // with it.
    Vec3 pos() { return tg.byId("page")->transform().localPosition; }
    Vec3 scale() { return tg.byId("page")->transform().localScale; }
};

TEST_F(Panel, MovesInAndOutOverItsTimes) {
    tween->moveIn();
    tg.seconds(0.5, 0.05);
    EXPECT_NEAR(pos().x, 1000, 1e-2) << "half way at half time (linear)";
    tg.seconds(0.5, 0.05);
    EXPECT_FLOAT_EQ(pos().x, 0);
    EXPECT_FALSE(tween->moving());
    tween->moveOut();
    tg.seconds(0.25, 0.05);
    EXPECT_NEAR(pos().x, 1000, 1e-2);
    // 0.25 s and 0.3 s make 0.55 s, more than the 0.5 s of the move out: the surplus must not
    // carry the panel past 2000.
    tg.seconds(0.3, 0.05);
    EXPECT_FLOAT_EQ(pos().x, 2000);
}

TEST_F(Panel, ARestartBeginsWhereThePanelIs) {
    tween->moveIn();
    tg.seconds(0.5, 0.05);  // at x 1000
    tween->moveOut();       // back out over the full move-out time, from 1000
    EXPECT_NEAR(pos().x, 1000, 1e-2) << "no jump to the configured start";
    // Half of the 0.5 s has passed, so half of the way from 1000 to 2000 is done: 1500.
    tg.seconds(0.25, 0.05);
    EXPECT_NEAR(pos().x, 1500, 1e-2);
    tween->moveIn();  // and in again from 1500
    // Half of the 1 s move in, starting at 1500, leaves 750.
    tg.seconds(0.5, 0.05);
    EXPECT_NEAR(pos().x, 750, 1e-2);

    // The move in is only half done here, so the scaling runs beside a move under way.
    tween->scaleIn();
    EXPECT_FLOAT_EQ(scale().x, 0.5f) << "a fresh scale-in starts at its start scale";
    tg.seconds(0.2, 0.05);
    // 0.2 s of 0.4 s is half the way from 0.5 to 1.
    EXPECT_NEAR(scale().x, 0.75f, 1e-4);
    tween->scaleIn();  // restarted mid-way: from 0.75 to 1 over 0.4 s
    tg.seconds(0.2, 0.05);
    // The restart has 0.25 left to cover and half its time is gone: 0.75 + 0.125 = 0.875. Starting
    // again at 0.5 would give 0.75.
    EXPECT_NEAR(scale().x, 0.875f, 1e-4);
    tg.seconds(0.2, 0.05);
    EXPECT_FLOAT_EQ(scale().x, 1);
}

// The page is loaded at x 2000, which is its out position already. A move out has nowhere to go,
// so moving() must be false at once, before a frame runs.
TEST_F(Panel, APanelAlreadyOutStaysPutWhenMovedOut) {
    tween->moveOut();
    EXPECT_FALSE(tween->moving());
    tg.frames(3);
    EXPECT_FLOAT_EQ(pos().x, 2000) << "no flash through the screen";
}

TEST_F(Panel, TweensRunWhileTheGameIsPaused) {
    tg->setTimeScale(0);
    const double gameTime = tg->time().time;
    tween->moveIn();
    tween->scaleIn();
    // One second covers the longer of the two tweens, the 1 s move; the scaling needs only 0.4 s.
    tg.seconds(1.0, 0.05);
    EXPECT_FLOAT_EQ(pos().x, 0);
    EXPECT_FLOAT_EQ(scale().x, 1);
    // Exact equality is right here: at time scale 0 nothing may be added to the game time.
    EXPECT_EQ(tg->time().time, gameTime) << "the game itself stood still";
}

TEST_F(Panel, ButtonsCallTheTweenByName) {
    // The operations are looked up by the same names a scene would use, so renaming one breaks
    // this test. The move begins inside the call, with no frame needed before moving() turns true.
    ASSERT_TRUE(invokeOperation(*tween, "moveIn"));
    EXPECT_TRUE(tween->moving());
    ASSERT_TRUE(invokeOperation(*tween, "scaleIn"));
    EXPECT_TRUE(invokeOperation(*tween, "moveOut"));
}

}  // namespace
