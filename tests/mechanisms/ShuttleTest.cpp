// The shuttle `mb`: legs of 3 / control seconds between its start and pointB,
// forever, on game time.

#include <gtest/gtest.h>

#include <string>

#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

float xOf(TestGame& tg) { return tg.byId("shuttle")->transform().position().x; }

}  // namespace

TEST(Shuttle, EachLegTakesThreeOverControlSeconds) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "shuttle", "position": [0, 2], "components": [{"type": "mb", "pointB": [6, 2], "control": 1.5}]}]})", &err))
        << err;
    // (time, x): out in 2 s, back in 2 s, out again.
    struct Sample {
        // With control 1.5 a leg lasts 3 / 1.5 = 2 seconds, and 6 units in that time is 3 a
        // second. At 2.5 seconds it is half a second into the way back, at 6 - 1.5 = 4.5.
        double t;
        float x;
    } samples[] = {{0.5, 1.5}, {1.0, 3}, {2.0, 6}, {2.5, 4.5}, {3.0, 3}, {4.0, 0}, {5.0, 3}, {6.0, 6}, {8.0, 0}};
    double now = 0;
    for (const Sample& s : samples) {
        // The sample times count from the start, so only the difference from the last one is run,
        // and the samples must be in rising order.
        tg.seconds(s.t - now);
        now = s.t;
        EXPECT_NEAR(xOf(tg), s.x, 1e-3) << "at " << s.t << " s";
        EXPECT_FLOAT_EQ(tg.byId("shuttle")->transform().position().y, 2);
    }
}

TEST(Shuttle, StandsStillWhileTheGameIsPaused) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "shuttle", "components": [{"type": "mb", "pointB": [3, 0], "control": 1}]}]})", &err))
        << err;
    tg.seconds(1.5);
    EXPECT_NEAR(xOf(tg), 1.5, 1e-3);
    tg->setTimeScale(0);
    tg.seconds(2);
    // Control 1 makes a leg of 3 seconds, 1 unit a second. Had the two paused seconds counted, the
    // shuttle would have turned at 3 and be back at 2.5.
    EXPECT_NEAR(xOf(tg), 1.5, 1e-3);
    tg->setTimeScale(1);
    tg.seconds(1.5);
    EXPECT_NEAR(xOf(tg), 3, 1e-3) << "the leg resumes where it stopped";
}
