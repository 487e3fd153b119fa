// The following camera: smooth, without overshoot, within its bounds, held
// while paused, and switched off and on by behaviours (a death, triggers).

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraFollow.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Loads a small scene with a camera that follows a tagged ball, moves the ball, lets frames pass
// and compares the camera's position with the expected view. The fixture's load() builds that
// scene from a piece of JSON with the follower's fields and runs one frame before a test moves
// anything. Since a fatal assertion in load() only leaves load() itself, tests wrap the call in
// ASSERT_NO_FATAL_FAILURE. The last two tests build scenes of their own, for bad values and for
// several cameras.
struct Follow : ::testing::Test {
    TestGame tg;
    // The text is pasted in after a comma, so it must hold at least one field and no enclosing
    // braces, or the scene is not valid JSON.
    void load(const std::string& follow = R"("smoothTime": 0.2)") {
        std::string err;
        ASSERT_TRUE(tg.load(R"({"entities":[
          {"id":"cam","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera"},{"type":"CameraFollow",)" + follow + R"(}]},
          {"id":"ball","tag":"p","position":[0,0]}]})",
                            &err))
            << err;
        tg.frames(1);
    }
    Vec3 cam() { return tg.byId("cam")->transform().position(); }
    void ballAt(Vec2 p) { tg.byId("ball")->transform().setPosition(p); }
};

}  // namespace

TEST_F(Follow, ClosesTheGapSmoothlyWithoutOvershooting) {
    ASSERT_NO_FATAL_FAILURE(load());
    ballAt({10, 4});
    tg.frames(1);
    EXPECT_GT(cam().x, 0);
    EXPECT_LT(cam().x, 2) << "it eases in rather than jumping";
    float last = cam().x;
    // 120 frames of 1/60 s are two seconds, ten times the smoothTime of 0.2 s, so the remaining
    // gap fits the tolerance of 0.01.
    for (int i = 0; i < 120; ++i) {
        tg.frames(1);
        EXPECT_GE(cam().x, last);
        EXPECT_LE(cam().x, 10.0f) << "never past the ball";
        last = cam().x;
    }
    EXPECT_NEAR(cam().x, 10, 0.01);
    EXPECT_NEAR(cam().y, 4, 0.01);
    EXPECT_FLOAT_EQ(cam().z, -10) << "the camera keeps its depth";
}

TEST_F(Follow, StaysWithinItsBoundsAndKeepsItsOffset) {
    ASSERT_NO_FATAL_FAILURE(load(R"("smoothTime": 0, "offset": [0, 1.5], "boundsMin": [-5, 0], "boundsMax": [20, 8])"));
    // The offset is added before the bounds apply: a ball at y 20 asks for 21.5 and gets 8, and
    // one at y -9 asks for -7.5 and gets 0. Clamping first would give 9.5 and 1.5.
    struct Case {
        Vec2 ball, camera;
    } cases[] = {{{3, 1}, {3, 2.5f}}, {{-30, 1}, {-5, 2.5f}}, {{50, 20}, {20, 8}}, {{10, -9}, {10, 0}}};
    for (const Case& c : cases) {
        ballAt(c.ball);
        tg.frames(1);
        EXPECT_EQ(cam().xy(), c.camera) << "ball at " << c.ball.x << "," << c.ball.y;
    }
}

TEST_F(Follow, SwitchedOffTheViewStaysAndSwitchedOnItFollowsAgain) {
    ASSERT_NO_FATAL_FAILURE(load(R"("smoothTime": 0)"));
    ballAt({2, 0});
    tg.frames(1);
    tg.get<CameraFollow>("cam")->setEnabled(false);  // what camdisable and disablefallow do
    ballAt({8, 3});
    tg.seconds(1);
    EXPECT_EQ(cam().xy(), Vec2(2, 0));
    tg.get<CameraFollow>("cam")->setEnabled(true);
    tg.frames(1);
    EXPECT_EQ(cam().xy(), Vec2(8, 3));
}

TEST_F(Follow, APausedGameOrAMissingBallHoldsTheView) {
    ASSERT_NO_FATAL_FAILURE(load());
    tg->setTimeScale(0);
    ballAt({6, 0});
    tg.seconds(1);
    EXPECT_EQ(cam().xy(), Vec2(0, 0));
    tg->setTimeScale(1);
    tg.seconds(2);
    EXPECT_NEAR(cam().x, 6, 0.01);
    // With its target gone the camera must stay at x 6, not drift back toward the origin.
    tg->destroy(tg.byId("ball"));
    tg.seconds(0.5);
    EXPECT_NEAR(cam().x, 6, 0.01);
}

TEST(CameraValues, BadBoundsAndSizesAreNamedAndRepaired) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"cam","components":[{"type":"Camera","orthographicSize":0,"aspect":-1},
        {"type":"CameraFollow","smoothTime":0,"boundsMin":[10,0],"boundsMax":[-10,5]}]},
      {"id":"ball","tag":"p","position":[30,2]}]})",
                        &err))
        << err;
    tg.frames(1);
    EXPECT_FLOAT_EQ(tg.get<Camera>("cam")->orthographicSize, 5);
    EXPECT_FLOAT_EQ(tg.get<Camera>("cam")->aspect, 16.0f / 9.0f);
    // Sorted, the x bounds run from -10 to 10, so the ball at 30 puts the camera at 10; its y of 2
    // already lies within 0 to 5.
    EXPECT_EQ(tg.byId("cam")->transform().position().xy(), Vec2(10, 2)) << "bounds taken the right way round";
    int named = 0;
    // The searched text ends at "Camera" without a delimiter, so it also matches warnings from
    // CameraFollow. That gives three: the size, the aspect and the swapped bounds.
    for (const std::string& l : tg->trace().lines())
        if (l.find("warning entity 'cam': Camera") != std::string::npos) ++named;
    EXPECT_EQ(named, 3);
}

TEST(CameraOfTheChosenCharacter, OnlyTheActivatedOneFollowsAndRenders) {
    // A level holds one camera per character, all inactive; the level manager activates one.
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"cam1","tag":"MainCamera","active":false,"components":[{"type":"Camera"},{"type":"CameraFollow","smoothTime":0}]},
      {"id":"cam2","tag":"MainCamera","active":false,"components":[{"type":"Camera"},{"type":"CameraFollow","smoothTime":0}]},
      {"id":"ball","tag":"p","position":[7,1]}]})",
                        &err))
        << err;
    tg.byId("cam2")->setActive(true);
    tg.frames(1);
    EXPECT_EQ(currentView(tg.game()).camera, tg.get<Camera>("cam2"));
    EXPECT_EQ(currentView(tg.game()).centre, Vec2(7, 1));
    EXPECT_EQ(tg.byId("cam1")->transform().position().xy(), Vec2(0, 0)) << "an inactive camera does not move";
    // Both cameras carry the tag and cam1 comes first in the scene, so only skipping inactive
    // entities leads to cam2.
    EXPECT_EQ(tg->findTagged("MainCamera"), tg.byId("cam2")) << "behaviours find the active one by its tag";
}
