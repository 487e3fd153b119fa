// What a new player sees in a window, saved for people to look at in build/screenshots/:
// the level-complete card, the settings screen and a level's start with its signpost; and
// a start without a sound card says so in one line and nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "XServer.h"
#include "platform/render/PngFile.h"
#include "support/TestGame.h"

using namespace rs::test;

namespace {

struct Screens : ::testing::Test {
    std::unique_ptr<XServer> x;
    TestGame scratch;
    void SetUp() override {
        x = std::make_unique<XServer>();
        if (!x->ok()) GTEST_SKIP() << "no X server can be started for window tests: " << x->why();
    }
    // Beside the game that was built, kept after the test.
    static std::string shotPath(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(RS_EXECUTABLE).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
    // Runs the game in the window with `args` and saves its last frame as `name`.
    rs::Pixels shoot(const std::string& name, std::vector<std::string> args) {
        const std::string path = shotPath(name);
        args.insert(args.end(), {"--store", ":memory:", "--assets", RS_SOURCE_DIR "/assets", "--screenshot", path});
        ChildRun run = startGame(x->display(), args, scratch.tempDir() + "/" + name + ".txt");
        EXPECT_EQ(waitGame(run, 120), 0) << slurp(run.outPath);
        rs::Pixels png;
        std::string err;
        EXPECT_TRUE(rs::readPng(path, png, &err)) << err;
        return png;
    }
};

// A pixel of the 1920 x 1080 canvas (y from the bottom) in the 1280 x 720 window.
uint32_t at(const rs::Pixels& png, int cx, int cy) { return png.at(cx * 2 / 3, (1080 - cy) * 2 / 3) >> 8; }

bool near(uint32_t got, uint32_t want, int tolerance = 24) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
    return true;
}

}  // namespace

TEST_F(Screens, TheLevelCompleteCard) {
    // The small test level is finished 7.45 s in; the card shows until the fade 1.5 s later.
    // Recording keeps the window on fixed frames, so the replay plays there as it does headless
    // however slowly the build draws (a sanitizer build's long frames would play it otherwise).
    const rs::Pixels png = shoot("level-complete.png", {"--scene", RS_FIXTURES "/levels/base.json", "--replay",
                                                        RS_FIXTURES "/levels/base-clear.replay", "--seconds", "8.3",
                                                        "--record", scratch.tempDir() + "/card.replay"});
    ASSERT_EQ(png.width, 1280);
    EXPECT_TRUE(near(at(png, 700, 540), 0x26304f)) << std::hex << at(png, 700, 540) << ": the card's panel";
    EXPECT_TRUE(near(at(png, 960, 640), 0xffc729, 40)) << std::hex << at(png, 960, 640) << ": a mark earned";
}

TEST_F(Screens, TheSettingsScreen) {
    std::ofstream(scratch.tempDir() + "/open.replay") << "0.5 click #settingsbutton\n";
    const rs::Pixels png = shoot("settings.png", {"--scene", "star", "--replay", scratch.tempDir() + "/open.replay", "--seconds", "1.2"});
    ASSERT_EQ(png.width, 1280);
    EXPECT_TRUE(near(at(png, 330, 650), 0x26304f)) << std::hex << at(png, 330, 650) << ": the settings' panel";
    EXPECT_TRUE(near(at(png, 950, 570), 0x3d9a5b)) << std::hex << at(png, 950, 570) << ": the full screen button";
}

TEST_F(Screens, ALevelStartsWithItsSignpostAndNoButtonsOverThePlayField) {
    const rs::Pixels png = shoot("level-start.png", {"--scene", "ilevel1", "--seconds", "1.5"});
    ASSERT_EQ(png.width, 1280);
    // The board stands at the origin, 2 up; the camera looks 3 ahead of the ball at x 2, 60 pixels a unit.
    int board = 0, letters = 0;
    for (int y = 345; y <= 380; ++y)
        for (int x = 240; x <= 440; ++x) {
            const uint32_t p = png.at(x, y) >> 8;
            board += near(p, 0xf2c14e, 40);
            letters += near(p, 0x4a2f12, 60);
        }
    EXPECT_GT(board, 2000) << "the signpost's board";
    EXPECT_GT(letters, 150) << "the level's name written on it";
    // On the desktop the on-screen buttons wait for a touch: the ground shows where they were.
    EXPECT_TRUE(near(at(png, 150, 150), at(png, 700, 150), 4)) << std::hex << at(png, 150, 150) << " beside " << at(png, 700, 150);
}

TEST_F(Screens, WithoutASoundCardOneLineSaysSoAndNothingElse) {
    // The audio driver SDL would choose on its own, as for a player (the tests choose "dummy").
    ChildRun run = startGame(x->display(), {"--store", ":memory:", "--scene", "star", "--seconds", "0.5"},
                             scratch.tempDir() + "/sound.txt", {"SDL_AUDIODRIVER="});
    ASSERT_EQ(waitGame(run, 60), 0);
    std::istringstream out(slurp(run.outPath));
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_LE(lines.size(), 1u) << slurp(run.outPath);
    if (!lines.empty()) {
        EXPECT_NE(lines[0].find("playing without sound"), std::string::npos) << lines[0];
    }
}
