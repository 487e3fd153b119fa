// The levels after the first, "ilevel2" ... "ilevel10", as shipped: what each one holds,
// its clear replay (headless, twice, and taking every star), a window run with a
// screenshot of each, and the flow from "ilevel1" through all ten back to the level
// selection at the first level that does not exist.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "XServer.h"
#include "menus/LevelSelection.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/input/Replay.h"
#include "platform/physics/Collider.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Button.h"
#include "play/GameManger.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

constexpr int kLast = 10;  // the last level that exists
const std::string kAssets = RS_SOURCE_DIR "/assets";

std::string replayOf(int n) { return kAssets + "/replays/ilevel" + std::to_string(n) + "-clear.replay"; }
std::string sceneOf(int n) { return "ilevel" + std::to_string(n); }

int run(const std::string& command, std::string* out) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out->append(buf.data(), n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> traced(TestGame& tg, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : tg->trace().lines()) {
        const size_t space = line.find(' ');
        if (line.compare(space + 1, kind.size() + 1, kind + " ") == 0) out.push_back(line.substr(space + 2 + kind.size()));
    }
    return out;
}

std::map<std::string, int> countTypes(rs::Game& game) {
    std::map<std::string, int> n;
    for (const auto& e : game.scene().entities())
        for (const auto& c : e->components()) ++n[c->typeName()];
    return n;
}

const char* const kPickups[] = {"forstar", "forstarpartical", "Copy2D.forstarpartical"};
const char* const kWalkers[] = {"clonezom", "level2zombie", "level2zombiestatic", "clonezom1", "clonezom5", "zombiscript1", "escript"};

// ---- what each level holds ---------------------------------------------------------

TEST(Levels, EachHoldsAManagerFifteenStarsFlagsAnExitItsHazardsAndItsNewIdea) {
    struct Case {
        int n;
        std::vector<std::string> idea;  // the behaviours that carry what the level introduces
    } cases[] = {
        {2, {"level2zombiestatic", "clonezom1"}},
        {3, {"tirgger1", "clonezom5"}},
        {4, {"mb", "playerparent", "tnew", "lestineffect", "escript"}},
        {5, {"tnew", "tirgger1", "mb", "zombiscript1", "escript", "level2zombiestatic", "clonezom5"}},
        {6, {"addforceonplayer", "addforceangle", "addforceonplayer1", "addforceonplayer2", "addforceonplayer3"}},
        {7, {"updownforce", "addforceonplayer1", "addforceonplayer2", "addforceonplayer3"}},
        {8, {"formovbleblock", "forwheel", "rotateit", "news", "playerparent", "addforceonplayer"}},
        {9, {"MovementPath", "FollowPath", "passrotate", "GearControl", "GC", "open2", "lestineffect", "rotateit"}},
        {10, {"addforceonplayer", "FollowPath", "formovbleblock", "GC", "open", "open1", "updownforce", "forwheel",
              "addforceonplayer1", "addforceonplayer3"}},
    };
    std::set<std::string> walkers;
    for (const Case& c : cases) {
        SCOPED_TRACE(sceneOf(c.n));
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.loadFile(sceneOf(c.n), &error)) << error;
        tg.seconds(1.5);
        for (const std::string& line : tg->trace().lines()) {
            EXPECT_EQ(line.find(" error "), std::string::npos) << line;
            EXPECT_EQ(line.find(" warning "), std::string::npos) << line;
        }
        GameManger* manager = tg.get<GameManger>("GameManger");
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->levelnumber, "level" + std::to_string(c.n));
        EXPECT_EQ(tg->findTagged("GameManger"), tg.byId("GameManger"));
        ASSERT_NE(tg->findTagged("p"), nullptr) << "a ball plays";

        const auto types = countTypes(tg.game());
        auto count = [&](const std::string& t) { return types.count(t) ? types.at(t) : 0; };
        int stars = 0;
        for (const char* kind : kPickups) {
            EXPECT_GE(count(kind), 3) << "the three pickup kinds are mixed: " << kind;
            stars += count(kind);
        }
        EXPECT_EQ(stars, 15);
        EXPECT_GE(count("myflag") + count("myflag1"), 1) << "at least one checkpoint";
        EXPECT_LE(count("myflag"), 1);
        EXPECT_LE(count("myflag1"), 1);
        EXPECT_EQ(count("mylevelcontrol"), 1) << "one exit";
        EXPECT_GE(count("DPE") + count("tirgger") + count("tirgger1") + count("tnew"), 2) << "killing hazards";
        EXPECT_EQ(count("TouchControl"), 3) << "left, right and jump on screen";
        // The pause menu and one of its sound buttons are hidden while playing, so look at every entity.
        for (const char* tag : {"onpause", "onpausemenu", "son", "soff", "fadecontroller", "MainCamera"}) {
            int tagged = 0;
            for (const auto& e : tg->scene().entities()) tagged += e->tag() == tag;
            EXPECT_GE(tagged, 1) << tag;
        }
        for (const std::string& t : c.idea) EXPECT_GT(count(t), 0) << t;
        for (const char* w : kWalkers)
            if (count(w)) walkers.insert(w);
        if (count("tirgger1")) {
            EXPECT_NE(tg->findTagged("fcircle"), nullptr) << "a fire needs something to put it out";
        }
    }
    for (const char* w : kWalkers) EXPECT_TRUE(walkers.count(w)) << w << " walks in none of the levels 2 to 5";
}

TEST(Levels, TheDrawnGroundFollowsTheGroundThatCollides) {
    std::string out;
    std::string files;
    for (int n = 2; n <= kLast; ++n) files += " " + kAssets + "/scenes/" + sceneOf(n) + ".json";
    EXPECT_EQ(run("python3 " RS_SOURCE_DIR "/tools/levels/ground_outline.py --check" + files, &out), 0) << out;
}

// ---- the clear replays ---------------------------------------------------------------

std::string lineStarting(const std::string& text, const std::string& prefix) {
    size_t at = text.rfind("\n" + prefix);
    if (at == std::string::npos) return text.rfind(prefix, 0) == 0 ? text.substr(0, text.find('\n')) : "";
    at += 1;
    return text.substr(at, text.find('\n', at) - at);
}

TEST(LevelReplays, EachFinishesItsLevelWithThreeMarksAndRunsTheSameTwice) {
    for (int n = 2; n <= kLast; ++n) {
        SCOPED_TRACE(sceneOf(n));
        const std::string command = std::string(RS_EXECUTABLE) + " --headless --assets " + kAssets + " --scene " + sceneOf(n) +
                                    " --replay " + replayOf(n) + " --store :memory: --print-store --print-state";
        std::string first, second;
        ASSERT_EQ(run(command, &first), 0) << first;
        ASSERT_EQ(run(command, &second), 0) << second;
        EXPECT_NE(first.find("\nlevel" + std::to_string(n) + "=3\n"), std::string::npos) << first;
        const std::string hash = lineStarting(first, "state-hash ");
        EXPECT_FALSE(hash.empty()) << first;
        EXPECT_EQ(hash, lineStarting(second, "state-hash "));
        if (n < kLast) {
            EXPECT_EQ(first.find("error"), std::string::npos) << "the next level follows: " << first;
        } else {
            // The last level asks for the next, which does not exist yet.
            EXPECT_NE(first.find("\"ilevel" + std::to_string(kLast + 1) + "\""), std::string::npos) << first;
            EXPECT_NE(first.find("returning to \"menusence\""), std::string::npos) << first;
        }
    }
}

// Plays a level's replay in-process, as the runner does, until the level is rated.
struct Played {
    std::vector<std::string> untaken;  // star pickups still in play when the goal was reached
    int rating = 0;
    int lowestHealth = 3;
};

Played playToTheGoal(int n) {
    Played p;
    TestGame tg;
    std::string error;
    EXPECT_TRUE(tg.loadFile(sceneOf(n), &error)) << error;
    rs::Replay replay;
    EXPECT_TRUE(replay.load(replayOf(n), &error)) << error;
    std::vector<std::string> pickups;
    for (const auto& e : tg->scene().entities())
        for (const char* kind : kPickups)
            for (const auto& c : e->components())
                if (c->typeName() == kind) pickups.push_back(e->id());
    EXPECT_EQ(pickups.size(), 15u);
    const std::string key = "level" + std::to_string(n);
    auto click = [&](const std::string& id) {
        if (rs::Entity* e = tg.byId(id))
            for (const auto& c : e->components()) rs::invokeOperation(*c, "click");
    };
    while (tg.store().get(key) == 0 && tg->time().unscaledTime < replay.lastTime() + 3) {
        replay.apply(tg->time().unscaledTime, tg->devices(), click);
        tg.frames(1);
        p.lowestHealth = std::min(p.lowestHealth, tg.store().get("life1"));
    }
    p.rating = tg.store().get(key);
    // A taken pickup is gone, or on its way out with its shape switched off.
    for (const std::string& id : pickups) {
        rs::Entity* e = tg.byId(id);
        if (!e || e->pendingDestroy()) continue;
        const rs::CircleCollider* shape = e->get<rs::CircleCollider>();
        if (shape && shape->isEnabled()) p.untaken.push_back(id);
    }
    return p;
}

TEST(LevelReplays, EachTakesEveryStarPickupWithoutAHitBeforeTheGoal) {
    for (int n = 2; n <= kLast; ++n) {
        SCOPED_TRACE(sceneOf(n));
        const Played p = playToTheGoal(n);
        EXPECT_EQ(p.rating, 3);
        EXPECT_TRUE(p.untaken.empty()) << "not taken: " << ::testing::PrintToString(p.untaken);
        EXPECT_EQ(p.lowestHealth, 3) << "a clear run never needs a hit";
    }
}

// ---- the flow through the levels ------------------------------------------------------

TEST(LevelFlow, EachLevelLeadsToTheNextAndTheLastBackToTheLevelSelection) {
    TestGame tg;
    tg.store().set("totallives", 5);
    std::string error;
    ASSERT_TRUE(tg.loadFile(sceneOf(1), &error)) << error;
    for (int n = 1; n <= kLast; ++n) {
        SCOPED_TRACE(sceneOf(n));
        ASSERT_EQ(tg->scene().name, sceneOf(n));
        tg.seconds(0.5);
        GameManger* manager = tg.get<GameManger>("GameManger");
        ASSERT_NE(manager, nullptr);
        tg.store().set("star", 15);
        manager->levelcomplete();
        EXPECT_EQ(tg.store().get("level" + std::to_string(n)), 3);
        EXPECT_EQ(tg.store().get("star"), 0) << "the attempt is cleared";
        tg.seconds(2.4);
        EXPECT_EQ(tg->scene().name, sceneOf(n)) << "the fade and the wait come first";
        tg.seconds(0.2);
    }
    EXPECT_EQ(tg->scene().name, "menusence");
    EXPECT_EQ(traced(tg, "scene-failed"), std::vector<std::string>{sceneOf(kLast + 1)});
    std::vector<std::string> scenes;
    for (int n = 1; n <= kLast; ++n) scenes.push_back(sceneOf(n));
    scenes.push_back("menusence");
    EXPECT_EQ(traced(tg, "scene"), scenes);

    // The level selection now opens the level after the last and no further.
    tg.frames(2);
    menulevel* levels = tg.get<menulevel>("levels");
    ASSERT_NE(levels, nullptr);
    for (int n = 1; n <= kLast + 2; ++n) {
        ASSERT_TRUE(levels->button(n)) << n;
        EXPECT_EQ(levels->button(n)->interactable, n <= kLast + 1) << "level " << n;
    }
}

// ---- in a window ---------------------------------------------------------------------------

bool near(uint32_t rgba, uint32_t rgb, int tolerance) {
    for (int shift : {8, 16, 24}) {
        const int got = int((rgba >> shift) & 0xff), want = int((rgb >> (shift - 8)) & 0xff);
        if (std::abs(got - want) > tolerance) return false;
    }
    return true;
}

TEST(LevelWindow, EachLevelShowsItsSkyTheHudAndTheBall) {
    rs::test::XServer x;
    if (!x.ok()) GTEST_SKIP() << "no X server can be started for window tests: " << x.why();
    TestGame scratch;  // its temporary folder
    struct Case {
        int n;
        double seconds;  // where the replay shows the level's idea
        uint32_t sky;
    } cases[] = {{2, 4.2, 0x8ec9f0}, {3, 3.0, 0xf6c490}, {4, 7.5, 0xb9a9dc}, {5, 8.3, 0x2f3a6b},
                 {6, 2.4, 0xa8def0}, {7, 4.5, 0xf0d7a8}, {8, 3.0, 0xc9d6df}, {9, 4.0, 0x9fd8c1}, {10, 6.0, 0xf2b8a0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(sceneOf(c.n));
        const std::string shot = scratch.tempDir() + "/" + sceneOf(c.n) + ".png";
        // Recording keeps the window on fixed frames, so the replay plays there as it does headless.
        rs::test::ChildRun game = rs::test::startGame(
            x.display(),
            {"--assets", kAssets, "--store", ":memory:", "--scene", sceneOf(c.n), "--replay", replayOf(c.n), "--record",
             scratch.tempDir() + "/rec.replay", "--seconds", std::to_string(c.seconds), "--screenshot", shot},
            scratch.tempDir() + "/out.txt");
        ASSERT_EQ(rs::test::waitGame(game, 120), 0) << rs::test::slurp(game.outPath);
        rs::Pixels png;
        std::string error;
        ASSERT_TRUE(rs::readPng(shot, png, &error)) << error;
        ASSERT_EQ(png.width, 1280);
        ASSERT_EQ(png.height, 720);
        auto share = [&](int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance) {
            int hits = 0, all = 0;
            for (int y = y0; y < y1; y += 2)
                for (int x = x0; x < x1; x += 2, ++all) hits += near(png.at(x, y), rgb, tolerance);
            return double(hits) / all;
        };
        EXPECT_GT(share(0, 0, 1280, 360, c.sky, 3), 0.2) << "the level's own sky fills much of the upper half";
        EXPECT_GT(share(20, 15, 200, 80, 0xe8384f, 24), 0.1) << "the hearts in the top left";
        EXPECT_GT(share(0, 0, 1280, 720, 0xf59a23, 16), 0.001) << "the first character's ball";
    }
}

}  // namespace
