// The test scene (the ball's playground) played through by its replay, headless:
// over the gap, onto the step, riding the shuttle, and off onto the far side.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "platform/input/Replay.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// The source directory is a string literal joined in at compile time, so the path does not depend
// on where the test is started. Both tests below play this same recording, one inside the process
// and one through the executable.
const std::string kReplay = RS_SOURCE_DIR "/assets/replays/TestScene.replay";

}  // namespace

TEST(TestScene, TheReplayCrossesEveryPieceAndEndsOnTheFarSide) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.loadFile("TestScene", &err)) << err;
    Replay replay;
    ASSERT_TRUE(replay.load(kReplay, &err)) << err;
    Entity* ball = tg.byId("ball");
    Entity* deck = tg.byId("deck");

    bool overTheGap = false, onTheStep = false, rode = false;
    // Runs three seconds past the last recorded input so the ball can come to rest. The small
    // tolerance keeps rounding in the summed frame times from adding one more frame.
    while (tg->time().unscaledTime < replay.lastTime() + 3.0 - 1e-9) {
        // The input for the current time goes in before the frame is stepped, so that frame
        // already sees it.
        replay.apply(tg->time().unscaledTime, tg->devices(), {});
        tg.frames(1);
        const Vec2 p = ball->transform().position().xy();
        // The ball is sampled after each frame and the flags are never cleared, so passing through
        // a window once is enough.
        if (p.x > 20 && p.x < 23 && p.y > 2.5f) overTheGap = true;
        if (p.x > 28 && p.x < 33 && p.y > 3.4f && p.y < 3.6f) onTheStep = true;
        // Riding shows as the ball being a child of the deck's transform. Asking for x above 38 as
        // well means that just landing on the deck does not count.
        if (ball->transform().parent() == &deck->transform() && p.x > 38) rode = true;
    }
    EXPECT_TRUE(overTheGap);
    EXPECT_TRUE(onTheStep);
    EXPECT_TRUE(rode) << "carried by the shuttle";
    const Vec2 end = ball->transform().position().xy();
    EXPECT_GT(end.x, 46.5f) << "past the pit under the shuttle";
    EXPECT_LT(end.x, 57.5f);
    EXPECT_NEAR(end.y, 3.5f, 0.05f) << "resting on the far ground";
    // With no parent left, the ball has really let go of the deck and is not merely standing at
    // the right place.
    EXPECT_EQ(ball->transform().parent(), nullptr);
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST(TestScene, TheCommandLineRunEndsThereWithTheSameHashEveryTimeAndUnderItsOldName) {
    // "playground" is the name it had before the main menu's test button named it.
    std::string outs[3];
    const char* names[3] = {"TestScene", "TestScene", "playground"};
    for (int i = 0; i < 3; ++i) {
        const std::string cmd = std::string(RS_EXECUTABLE) + " --headless --scene " + names[i] + " --replay " + kReplay +
                                " --store :memory: --print-state";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::array<char, 4096> buf;
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) outs[i].append(buf.data(), n);
        // The exit code is known after pclose, which waits for the process; the collected output
        // is printed when the run failed.
        ASSERT_EQ(WEXITSTATUS(pclose(p)), 0) << names[i] << "\n" << outs[i];
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(outs[2], outs[0]) << "the old name opens the same scene";
    // The leading newline ties the match to the start of a line, so an entity whose name merely
    // ends in "ball" is not taken for it.
    const auto at = outs[0].find("\nball tag=p active=1 position=");
    ASSERT_NE(at, std::string::npos) << outs[0];
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(outs[0].c_str() + at, "\nball tag=p active=1 position=%f,%f", &x, &y), 2);
    EXPECT_GT(x, 46.5f);
    EXPECT_NEAR(y, 3.5f, 0.05f);
}
