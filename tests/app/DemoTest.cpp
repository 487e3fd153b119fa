// The demos "demo16", "demo31" and "demo46": each plays its level to the end from the level's
// clear replay, whatever the player's progress and choices, and goes back to the level
// selection leaving the store exactly as it was; a key, button or tap ends it at once; a
// missing or broken replay is said and goes back without playing.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Game.h"
#include "platform/input/Demo.h"
#include "platform/input/ReplayClick.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Notices.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

namespace fs = std::filesystem;
using Pairs = std::vector<std::pair<std::string, int32_t>>;

const std::string kAssets = RS_SOURCE_DIR "/assets";

// A player well into the game with settings of their own: a demo must play the same for them
// as on a fresh store (another ball, other keys) and leave all of it alone.
void makeAPlayersStore(rs::ProgressStore& s) {
    for (int n = 1; n <= 20; ++n) s.set("level" + std::to_string(n), n % 3 + 1);
    s.set("level16besttime", 50000);
    s.set("selection", 2);
    s.set("keyjump", 3);
    s.set("musicvolumedown", 4);
    s.set("life1", 1);
}

// The value of `key` in the store's file, read beside the game.
int onDisk(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

// Runs frames until the scene is `name` or `limit` seconds have passed.
bool runUntilScene(TestGame& tg, const std::string& name, double limit) {
    const double end = tg->time().unscaledTime + limit;
    while (tg->scene().name != name && tg->time().unscaledTime < end) tg.frames(1);
    return tg->scene().name == name;
}

TEST(Demos, EachPlaysItsLevelToTheEndAndReturnsLeavingTheStoreAsItWas) {
    for (int n : {16, 31, 46}) {
        const std::string level = "ilevel" + std::to_string(n), key = "level" + std::to_string(n);
        SCOPED_TRACE(level);
        const std::string dir = fs::temp_directory_path() / ("rollstomp-demo-" + std::to_string(::getpid()) + "-" + level);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = dir + "/progress.db";
        struct Cleanup {
            std::string dir;
            ~Cleanup() { fs::remove_all(dir); }
        } cleanup{dir};  // declared before the game, so it goes after the game has closed the file
        TestGame tg({}, kAssets, path);
        makeAPlayersStore(tg.store());
        std::string error;
        // The level selection's own writes are made first, so what it writes again on the
        // way back is no change.
        ASSERT_TRUE(tg.loadFile("menusence", &error)) << error;
        tg.frames(2);
        const Pairs before = tg.store().all();
        const int ratingOnDisk = onDisk(path, key);

        rs::clickReplayTarget(tg.game(), "demo" + std::to_string(n));  // the world page's button
        ASSERT_TRUE(runUntilScene(tg, level, 5)) << "the button opens the demo's level";
        int rating = 0, lowestHealth = 3;
        while (tg->scene().name == level && tg->time().unscaledTime < 150) {
            tg.frames(1);
            if (tg->scene().name != level) break;
            rating = std::max(rating, tg.store().get(key));
            lowestHealth = std::min(lowestHealth, tg.store().get("life1"));
            if (rating == 3) EXPECT_EQ(onDisk(path, key), ratingOnDisk) << "nothing of the demo reaches the file";
        }
        EXPECT_EQ(rating, 3) << "every star taken, as the clear replay does";
        EXPECT_EQ(lowestHealth, 3) << "the demo plays with the fresh store's three hearts, never hit";
        EXPECT_EQ(tg->scene().name, "menusence") << "the level's end leads back, not on to the next level";
        EXPECT_EQ(tg.store().all(), before);
        EXPECT_EQ(tg->time().timeScale, 1.0f);
        EXPECT_FALSE(rs::demoPlayer(tg.game())->playing());
        tg.frames(1);
        EXPECT_EQ(onDisk(path, key), ratingOnDisk);
        EXPECT_EQ(onDisk(path, "selection"), 2);
    }
}

// Anything pressed ends it; what only moves does not.
TEST(Demos, AKeyAButtonOrATapReturnsAtOnceAndAPointerOrStickMovingDoesNot) {
    struct Case {
        const char* control;
        float value;
        bool returns;
    } cases[] = {
        {"<Keyboard>/space", 1, true},      {"<Keyboard>/escape", 1, true}, {"<Gamepad>/buttonSouth", 1, true},
        {"<Touch>/0/press", 1, true},       {"<Pointer>/press", 1, true},   {"<Pointer>/x", 700, false},
        {"<Gamepad>/leftStick/x", 1, false}, {"<Keyboard>/space", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.value));
        TestGame tg;
        makeAPlayersStore(tg.store());
        std::string error;
        ASSERT_TRUE(tg.loadFile("demo31", &error)) << error;
        ASSERT_TRUE(runUntilScene(tg, "ilevel31", 1));
        tg.seconds(6);
        rs::playerInput(tg.game()).set(c.control, c.value);
        EXPECT_FALSE(tg->devices().pressed(c.control)) << "the player's own input never reaches the level";
        tg.frames(2);
        if (c.returns) {
            EXPECT_EQ(tg->scene().name, "menusence");
            EXPECT_EQ(tg.store().get("selection"), 2);
            EXPECT_EQ(tg.store().get("level16besttime"), 50000);
            EXPECT_EQ(&rs::playerInput(tg.game()), &tg->devices()) << "after the demo, input plays again";
        } else {
            EXPECT_EQ(tg->scene().name, "ilevel31");
            EXPECT_TRUE(tg.store().inScratch());
            EXPECT_EQ(tg.store().get("selection"), 0) << "still playing on its scratch copy";
        }
    }
}

// Leaving the window ends the demo too: coming back finds the level selection.
TEST(Demos, GoingIntoTheBackgroundReturnsToTheLevelSelection) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.loadFile("demo16", &error)) << error;
    ASSERT_TRUE(runUntilScene(tg, "ilevel16", 1));
    tg.seconds(3);
    tg->setSuspended(true);
    tg->setSuspended(false);
    tg.frames(2);
    EXPECT_EQ(tg->scene().name, "menusence");
    EXPECT_EQ(tg->time().timeScale, 1.0f) << "the level's pause does not follow into the menu";
    EXPECT_EQ(tg.store().get("level16"), 0);
}

// Assets whose replays folder is the test's own: the rest is the game's.
struct DemoAssets : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rollstomp-demo-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir + "/replays");
        for (const auto& entry : fs::directory_iterator(kAssets))
            if (entry.path().filename() != "replays") fs::create_symlink(entry.path(), dir + "/" + entry.path().filename().string());
        std::ofstream(dir + "/replays/broken.replay") << "0.5 down <Keyboard>/rightArrow\n1.0 jump\n";
        std::ofstream(dir + "/replays/empty.replay") << "# nothing but a comment\n";
        std::ofstream(dir + "/replays/short.replay") << "0.5 down <Keyboard>/rightArrow\n1.0 up <Keyboard>/rightArrow\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string demoScene(const std::string& level, const std::string& replay) {
        return R"({"entities": [{"id": "show", "components": [{"type": "DemoScene", "level": ")" + level +
               R"(", "replay": ")" + replay + R"("}]}]})";
    }
};

TEST_F(DemoAssets, AMissingOrBrokenReplayIsSaidNamingTheFileAndGoesBackWithoutPlaying) {
    struct Case {
        const char* level;
        const char* replay;
        const char* named;  // what the message must name
    } cases[] = {
        {"ilevel16", "nosuch", "replays/nosuch.replay"},
        {"ilevel16", "broken", "broken.replay: line 2"},
        {"ilevel16", "empty", "empty.replay"},
        {"ilevel16", "../settings", "field 'replay'"},
        {"../ilevel16", "short", "field 'level'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.replay);
        TestGame tg({}, dir);
        tg.store().set("level3", 2);
        std::string error;
        ASSERT_TRUE(tg.load(demoScene(c.level, c.replay), &error, "demofixture")) << error;
        tg.frames(2);
        EXPECT_EQ(tg->scene().name, "menusence");
        const rs::Notices& notice = rs::notices(tg.game());
        EXPECT_TRUE(notice.showing());
        EXPECT_NE(notice.detail().find(c.named), std::string::npos) << notice.detail();
        EXPECT_NE(notice.detail().find("entity 'show'"), std::string::npos) << notice.detail();
        EXPECT_FALSE(rs::demoPlayer(tg.game())->playing());
        EXPECT_EQ(tg.store().get("level3"), 2);
    }
}

TEST_F(DemoAssets, AMissingLevelOrAReplayThatRunsOutGoesBack) {
    {
        TestGame tg({}, dir);
        std::string error;
        ASSERT_TRUE(tg.load(demoScene("ilevel999", "short"), &error, "demofixture")) << error;
        tg.frames(3);
        EXPECT_EQ(tg->scene().name, "menusence");
        EXPECT_FALSE(rs::demoPlayer(tg.game())->playing());
    }
    TestGame tg({}, dir);
    std::string error;
    ASSERT_TRUE(tg.load(demoScene("ilevel16", "short"), &error, "demofixture")) << error;
    ASSERT_TRUE(runUntilScene(tg, "ilevel16", 1));
    tg.seconds(1.0 + rs::DemoPlayer::kRunOutSeconds - 0.5);
    EXPECT_EQ(tg->scene().name, "ilevel16") << "the ball is given its time to finish";
    EXPECT_TRUE(runUntilScene(tg, "menusence", 1));
    EXPECT_EQ(tg.store().get("level16"), 0);
}

}  // namespace
