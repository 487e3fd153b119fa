// `cmake --install` into a folder of its own: the game, its assets, a desktop entry and an
// icon land where a Linux desktop looks for them, and the installed game runs from there,
// keeping its progress in the user's data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "XServer.h"
#include "support/Command.h"
#include "support/TestGame.h"

using rs::test::runCommand;
using rs::test::slurp;

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

TEST(Install, IntoAPrefixThatThenRunsHeadlessFromAnywhere) {
    rs::test::TestGame scratch;
    const std::string prefix = scratch.tempDir() + "/prefix", home = scratch.tempDir() + "/home";
    std::string out;
    ASSERT_EQ(runCommand("cmake --install " + quoted(RS_BUILD_DIR) + " --prefix " + quoted(prefix), &out), 0) << out;
    for (const char* file : {"bin/rollstomp", "share/rollstomp/assets/scenes/star.json", "share/rollstomp/assets/settings.json",
                             "share/applications/rollstomp.desktop", "share/icons/hicolor/scalable/apps/rollstomp.svg"})
        EXPECT_TRUE(fs::exists(prefix + "/" + file)) << file;
    const std::string entry = slurp(prefix + "/share/applications/rollstomp.desktop");
    EXPECT_NE(entry.find("Exec=" + prefix + "/bin/rollstomp\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=rollstomp\n"), std::string::npos) << entry;

    // From a folder with no assets, with a home of its own and no store named: the installed
    // game plays a level and keeps the progress in that home's data folder.
    const std::string game = "cd / && env -u XDG_DATA_HOME HOME=" + quoted(home) + " " + quoted(prefix + "/bin/rollstomp");
    const std::string replay = prefix + "/share/rollstomp/assets/replays/ilevel1-clear.replay";
    ASSERT_EQ(runCommand(game + " --headless --scene ilevel1 --replay " + quoted(replay) + " --print-store", &out), 0) << out;
    EXPECT_NE(out.find("level1=3"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(home + "/.local/share/rollstomp/progress.db"));
    ASSERT_EQ(runCommand(game + " --headless --scene star --seconds 0.2 --print-store", &out), 0) << out;
    EXPECT_NE(out.find("level1=3"), std::string::npos) << "kept for the next start\n" << out;

    // It reads the installed assets, not the source's: without them it says which file it missed.
    fs::remove(prefix + "/share/rollstomp/assets/scenes/star.json");
    EXPECT_EQ(runCommand(game + " --headless --scene star --seconds 0.2", &out), 3);
    EXPECT_NE(out.find(prefix + "/share/rollstomp/assets/scenes/star.json"), std::string::npos) << out;
}
