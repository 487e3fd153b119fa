// "ilevel1" as shipped: its replays from a fresh store, what the level holds, the
// death and checkpoint restarts, the out-of-lives return, the pause menu, a level
// whose next scene is missing, and the level in a real window.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "XServer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/input/Devices.h"
#include "platform/input/Replay.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/PngFile.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "play/GameManger.h"
#include "play/LevelCard.h"
#include "play/LevelTime.h"
#include "play/Stars.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Ends in a slash, so a replay's file name is appended as it stands.
const std::string kReplays = RS_SOURCE_DIR "/assets/replays/";

// ---- the game as a separate program ------------------------------------------------------

struct Outcome {
    // Stays -1 when the program could not be started or was ended by a signal, so a check for 0
    // fails in both cases.
    int code = -1;
    std::string out;
    // The `key=value` lines the program printed. A key that was not printed is absent here, which
    // is not the same as a key printed with 0.
    std::map<std::string, int> store;
    // Empty when the output had no `state-hash` line.
    std::string hash;
};

// Runs the built game once through the shell and sorts its output into an Outcome. The store is in
// memory, so each run begins without progress and two runs cannot influence each other. Standard
// error is merged into the output, so a failed assertion that prints `out` also shows the game's
// own messages.
Outcome rollstomp(const std::string& args) {
    const std::string cmd = std::string(RS_EXECUTABLE) + " --headless --store :memory: --assets " RS_SOURCE_DIR "/assets " +
                            args + " --print-store --print-state 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // The loop above has read to the end of the output, so the child was able to write all of it
    // before the pipe closes. pclose waits for the child and returns a wait status, not an exit
    // code, hence the unpacking on the next line.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    size_t start = 0;
    while (start < r.out.size()) {
        size_t end = r.out.find('\n', start);
        // A last line without a newline ends at the end of the text; `start` then passes the size
        // and the loop stops.
        if (end == std::string::npos) end = r.out.size();
        const std::string line = r.out.substr(start, end - start);
        start = end + 1;
        // The prefix is 11 characters long, so the rest of the line is the hash.
        if (line.rfind("state-hash ", 0) == 0) r.hash = line.substr(11);
        const size_t eq = line.find('=');
        // Only a line with an equals sign and no space is taken as a store entry: "level1=3"
        // becomes store["level1"] = 3, while a message with spaces is passed over. What follows
        // the sign must begin with a number, since std::stoi throws otherwise.
        if (eq != std::string::npos && line.find(' ') == std::string::npos) r.store[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    return r;
}

// ---- the level in a test game --------------------------------------------------------------

struct Level1 : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so store, trace and devices start afresh
    // there. Within one test they outlive a second start(), which then finds the keys the first
    // one left.
    TestGame tg;

    // Loads "ilevel1" by name (so a restart reloads it by its build position) with `keys` stored first.
    void start(const std::map<std::string, int>& keys = {}) {
        // Stored before the load, so that the level already finds them when it starts up.
        for (const auto& [k, v] : keys) tg.store().set(k, v);
        std::string err;
        // A fatal assertion in a helper returns from the helper alone. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test too, instead of going on without a level.
        ASSERT_TRUE(tg->loadSceneNow("ilevel1", &err)) << err;
        tg.seconds(0.5);  // the flags restore a checkpoint 0.1 s in, the manager finds the ball at 0.2 s
        ASSERT_NE(ball(), nullptr);
    }
    // Looked up by tag at each call, because a restart reloads the scene: a pointer kept from
    // before it would belong to an entity of the old one.
    rs::Entity* ball() { return tg->findTagged("p"); }
    rs::Entity* manager() { return tg->findTagged("GameManger"); }
    // Puts the ball at rest at (x, y), as if it had rolled there.
    void putBall(float x, float y) {
        rs::Entity* b = ball();
        ASSERT_NE(b, nullptr);
        b->transform().setPosition({x, y, 0});
        // Without this the ball would carry its old speed away from the spot it was put on.
        if (auto* body = b->get<rs::RigidBody>()) body->setVelocity({0, 0});
    }
    // Presses a button by calling it directly, without going through the pointer or the keyboard.
    // The button and all its parents must be active, so a test cannot press something in a closed
    // menu. The frame afterwards lets the game act on the press before the caller looks at the
    // result.
    void click(const std::string& id) {
        rs::Entity* e = tg.byId(id);
        ASSERT_TRUE(e && e->activeInHierarchy()) << id << " is not there to press";
        e->get<rs::Button>()->click();
        tg.frames(1);
    }
    // Counts the loads of a scene from the trace, which runs on across reloads: the first load
    // counts as well, so one restart gives 2. The comparison with the end of the line keeps
    // "ilevel1" from also counting "ilevel10". It is evaluated only after the name was found, so
    // the line is long enough for the subtraction.
    int scenesLoaded(const std::string& name) {
        int n = 0;
        for (const auto& line : tg->trace().lines()) n += line.find(" scene " + name) != std::string::npos &&
                                                          line.substr(line.size() - name.size()) == name;
        return n;
    }
    // Reads the entity's own switch and ignores its parents, so a button inside the closed pause
    // menu can still count as shown. An id that does not exist gives false, the same as a hidden
    // entity.
    bool shown(const std::string& id) {
        rs::Entity* e = tg.byId(id);
        return e && e->activeSelf();
    }
    float volume() { return tg->system<rs::AudioSystem>()->masterVolume(); }
};

}  // namespace

// ---- replays --------------------------------------------------------------------------------

TEST(Level1Replays, EachReplayLeavesItsRatingAndKeysAndRepeatsExactly) {
    // `keys` holds what the store must contain after the run. Keys not named there are not
    // compared.
    struct Case {
        const char* replay;
        const char* scene;
        std::map<std::string, int> keys;
    } cases[] = {
        // Every star and every stomp; the completion clears the attempt and counts one ad turn.
        {"ilevel1-clear.replay", "ilevel1",
         {{"level1", 3}, {"star", 0}, {"checkpointvalue", 0}, {"counterc1", 0}, {"counterc2", 0}, {"isshowads", 1}}},
        // Through the menus (the cat), one death after the first flag (a life and an ad turn),
        // the restart there, and the finish (a second ad turn).
        {"checkpoint-death-ilevel1.replay", "star",
         {{"level1", 3}, {"selection", 1}, {"totallives", 4}, {"isshowads", 2}, {"star", 0}, {"checkpointvalue", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        const std::string args = std::string("--scene ") + c.scene + " --replay " + kReplays + c.replay;
        const Outcome first = rollstomp(args);
        ASSERT_EQ(first.code, 0) << first.out;
        for (const auto& [key, value] : c.keys) {
            // Checked before `at`, which throws on a missing key. It also tells an expected 0 that
            // was written from a key the run never touched.
            ASSERT_TRUE(first.store.count(key)) << key << " was never written\n" << first.out;
            EXPECT_EQ(first.store.at(key), value) << key << " (if the level or the ball changed, write the replay again "
                                                         "with tools/replaybot.py from tools/plans/)";
        }
        // Two runs that printed no hash would compare equal below, so an empty one has to fail
        // first.
        EXPECT_FALSE(first.hash.empty());
        EXPECT_EQ(rollstomp(args).hash, first.hash) << "a second run ends in another state";
    }
}

// Plays the clear replay inside the test, where the HUD can be read after each frame, then twice
// as a separate program, and expects the same best time from all three.
TEST(Level1Replays, TheClearRunCountsItsStarsOnTheHudAndKeepsItsTimeOnTheCard) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg->loadSceneNow("ilevel1", &err)) << err;
    rs::Replay replay;
    ASSERT_TRUE(replay.load(kReplays + "ilevel1-clear.replay", &err)) << err;
    // The count as the player saw it, each time it changed.
    std::vector<std::string> counts;
    // Fetched once and read on every frame, which holds only while the run does not reload the
    // scene.
    auto* count = tg.get<rs::Text>("GameManger.hud.count");
    ASSERT_NE(count, nullptr);
    // Ends when the card appears, or 3 s after the replay's last event, so a run that misses the
    // exit fails at the next assertion instead of looping forever.
    while (!tg.byId("GameManger.card")->activeSelf() && tg->time().unscaledTime < replay.lastTime() + 3) {
        // Input due by now is applied before the frame runs, so that this frame already acts on
        // it.
        replay.apply(tg->time().unscaledTime, tg->devices(), [](const std::string&) {});
        tg.frames(1);
        // Only changes are kept, one reading per frame. Two stars taken within the same frame
        // would skip a number and fail the one-at-a-time check below.
        if (counts.empty() || counts.back() != count->text) counts.push_back(count->text);
    }
    ASSERT_TRUE(tg.byId("GameManger.card")->activeSelf()) << "the exit shows the card";
    // "0 / 15" up to "15 / 15" makes 16 texts. The check is fatal because front() and back() must
    // not be called on an empty list.
    ASSERT_GE(counts.size(), 16u);
    EXPECT_EQ(counts.front(), "0 / 15");
    EXPECT_EQ(counts.back(), "15 / 15") << "every star counted, the plain ones too";
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_EQ(counts[i], std::to_string(i) + " / 15") << "one at a time";
    // The range is only a rough check. The exact value read here is what the card's text and both
    // separate runs are compared with.
    const int32_t best = tg.store().get("level1besttime");
    EXPECT_GT(best, 30000);
    EXPECT_LT(best, 60000);
    EXPECT_EQ(tg.get<rs::Text>("GameManger.card.stars")->text, "15 / 15 stars");
    EXPECT_EQ(tg.get<rs::Text>("GameManger.card.time")->text, "Time " + play::formatLevelTime(best));
    EXPECT_EQ(tg.get<LevelCard>("GameManger.card")->marksShown(), 3);

    // The game as a program: the same time kept, the same state, twice.
    const std::string args = "--scene ilevel1 --replay " + kReplays + "ilevel1-clear.replay";
    // Each run has its own empty store, so the second time is earned anew and not left over from
    // the first.
    const Outcome first = rollstomp(args), second = rollstomp(args);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(first.store.at("level1besttime"), best);
    EXPECT_EQ(second.store.at("level1besttime"), best);
    EXPECT_EQ(first.hash, second.hash);
}

// Follows the run through its trace, since the store at the end cannot tell in which order the
// flag, the death and the restart came.
TEST(Level1Replays, TheCheckpointRunDiesOnceAfterTheFirstFlagAndRestartsThere) {
    TestGame scratch;
    // The test game is never played here; it only lends its temporary folder.
    const std::string trace = scratch.tempDir() + "/trace.txt";
    const Outcome run = rollstomp("--scene star --replay " + kReplays + "checkpoint-death-ilevel1.replay --trace " + trace);
    ASSERT_EQ(run.code, 0) << run.out;
    // The events that tell the story, in the order they happened.
    std::vector<std::string> story;
    std::istringstream lines(rs::test::slurp(trace));
    for (std::string line; std::getline(lines, line);) {
        // The sound names are matched with a space on both sides, so that a longer name starting
        // the same way does not count. All other trace lines are ignored.
        for (const char* e : {" scene ilevel1", " sound checkpoint ", " sound die ", " sound complete "})
            if (line.find(e) != std::string::npos) story.push_back(e);
    }
    // Entered from the menu, the flag, the death, the reload and the flag's restore (once: the
    // ball is put back past the flag, clear of it), the second flag, the goal.
    const std::vector<std::string> expected{" scene ilevel1",     " sound checkpoint ", " sound die ",
                                            " scene ilevel1",     " sound checkpoint ", " sound checkpoint ",
                                            " sound complete "};
    // The whole list is compared, so an extra death or a flag that sounds twice after the restore
    // fails as surely as a missing event.
    EXPECT_EQ(story, expected);
}

// ---- what the level holds ---------------------------------------------------------------------

// Every level's turn markers, stars and flags are checked in tests/app/LevelContentTest.cpp.
TEST_F(Level1, HoldsFiveStarsOfEachKindAndFourZombies) {
    ASSERT_NO_FATAL_FAILURE(start());
    int plain = 0, chime = 0, bar = 0, zombies = 0;
    for (const auto& e : tg->scene().entities()) {
        // Each comparison adds 0 or 1. The two `forstarpartical` are different types, one of them
        // in the namespace Copy2D, and are counted apart; 5 + 5 + 5 gives the 15 of the HUD's
        // count.
        plain += e->get<forstar>() != nullptr;
        chime += e->get<forstarpartical>() != nullptr;
        bar += e->get<Copy2D::forstarpartical>() != nullptr;
        zombies += e->tag() == "zom";
    }
    EXPECT_EQ(plain, 5);
    EXPECT_EQ(chime, 5);
    EXPECT_EQ(bar, 5);
    EXPECT_GE(zombies, 4);
}

TEST_F(Level1, EachSelectionPlaysItsOwnCharacterWithItsCamera) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Loads the level again in the same game with the next selection, so this also covers
        // changing the character between two plays.
        ASSERT_NO_FATAL_FAILURE(start({{"selection", k}}));
        const std::string n = std::to_string(k);
        EXPECT_EQ(ball(), tg.byId("chars.c" + n));
        rs::Entity* camera = tg->findTagged("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->id(), "chars.cam" + n);
        // With a second ball or camera under the same tag, a lookup by tag could return the wrong
        // one.
        EXPECT_EQ(tg->findAllTagged("p").size(), 1u);
        EXPECT_EQ(tg->findAllTagged("MainCamera").size(), 1u);
    }
}

TEST_F(Level1, EveryHazardKills) {
    // Just above each killer: the pits' zones, the spikes on the ground and the spikes in the last pit.
    const struct {
        const char* what;
        float x, y;
    } hazards[] = {{"first pit", 53.5f, -1}, {"second pit", 94, -1}, {"spikes", 142.5f, 1.2f}, {"pit of spikes", 202, -2}};
    for (const auto& h : hazards) {
        SCOPED_TRACE(h.what);
        // Each hazard gets a newly loaded level and three lives, so the death before it does not
        // count against it.
        ASSERT_NO_FATAL_FAILURE(start({{"totallives", 3}}));
        ASSERT_NO_FATAL_FAILURE(putBall(h.x, h.y));
        // Long enough to fall and die, yet shorter than the 1.8 s death sequence, so the manager
        // that recorded the death is still there to be asked.
        tg.seconds(1.5);
        EXPECT_TRUE(manager()->get<GameManger>()->myfristtime) << "no death";
        // `life1` is down by one at this point. The restart test below finds it at 3 again once
        // the level has been reloaded.
        EXPECT_EQ(tg.store().get("life1"), 2);
    }
}

// ---- death and checkpoints --------------------------------------------------------------------

TEST_F(Level1, ADeathAfterTheFirstFlagRestartsThereWithItsStars) {
    ASSERT_NO_FATAL_FAILURE(start({{"totallives", 3}}));
    // Set once the level is running. Passing the flag must copy this 4 into `counterc1`, and the
    // restart must bring it back from there.
    tg.store().set("star", 4);
    // Placed short of the flag and then rolled through it with the key held, so the flag is
    // crossed as in play.
    ASSERT_NO_FATAL_FAILURE(putBall(66, 0.6f));
    tg->devices().set("<Keyboard>/rightArrow", 1);
    tg.seconds(0.6);
    tg->devices().set("<Keyboard>/rightArrow", 0);
    ASSERT_EQ(tg.store().get("checkpointvalue"), 1);
    EXPECT_EQ(tg.store().get("counterc1"), 4);

    ASSERT_NO_FATAL_FAILURE(putBall(94, -1));  // into the second pit
    tg.seconds(3.5);  // the fall, the death sequence (1.8 s), the reload and the flag's restore
    // The load in start() and the one after the death.
    EXPECT_EQ(scenesLoaded("ilevel1"), 2);
    EXPECT_EQ(tg.store().get("totallives"), 2);
    EXPECT_EQ(tg.store().get("life1"), 3);
    EXPECT_EQ(tg.store().get("star"), 4);
    const auto at = ball()->transform().position();
    const auto spawn = tg.byId("flag1.spawn")->transform().position();
    // The tolerance leaves room for the ball to settle after it was put back.
    EXPECT_NEAR(at.x, spawn.x, 0.3);
    EXPECT_NEAR(at.y, spawn.y, 0.3);
    EXPECT_TRUE(shown("flag1.lamp"));
    EXPECT_FALSE(shown("flag2.lamp"));
    // Each star fills 0.0666 of the bar, so four give 0.2664: the restored count has reached the
    // HUD as well as the store.
    EXPECT_NEAR(tg.byId("GameManger.hud.fill")->get<rs::Image>()->fillAmount, 4 * 0.0666f, 1e-4);
    for (const char* heart : {"GameManger.hud.h1", "GameManger.hud.h2", "GameManger.hud.h3"}) EXPECT_TRUE(shown(heart)) << heart;
}

TEST_F(Level1, TheSecondFlagWinsOverTheFirst) {
    // Both counters are stored and differ, so a star count of 9 proves that `checkpointvalue` 2
    // picked the second flag's, not the first one's 3.
    ASSERT_NO_FATAL_FAILURE(start({{"totallives", 3}, {"checkpointvalue", 2}, {"counterc1", 3}, {"counterc2", 9}}));
    const auto spawn = tg.byId("flag2.spawn")->transform().position();
    EXPECT_NEAR(ball()->transform().position().x, spawn.x, 0.3);
    EXPECT_EQ(tg.store().get("star"), 9);
    EXPECT_TRUE(shown("flag2.lamp"));
}

TEST_F(Level1, WithoutLivesADeathReturnsToTheLevelSelection) {
    // The death takes the only life, so the level selection must follow where the tests above get
    // a restart.
    ASSERT_NO_FATAL_FAILURE(start({{"totallives", 1}}));
    ASSERT_NO_FATAL_FAILURE(putBall(94, -1));
    tg.seconds(3.5);
    EXPECT_EQ(tg->scene().name, "menusence");
    EXPECT_EQ(scenesLoaded("ilevel1"), 1) << "no restart";
    EXPECT_EQ(rs::ads(tg.game()).count("interstitial-secondary"), 1);
}

// ---- the pause menu ---------------------------------------------------------------------------

TEST_F(Level1, PauseMuteResumeAndRestart) {
    ASSERT_NO_FATAL_FAILURE(start({{"totallives", 3}}));
    EXPECT_FALSE(shown("GameManger.pause")) << "hidden when the level starts";
    // Its own switch is on although the menu around it is hidden. Of the two sound buttons only
    // the one that would change the present state is on: this one while there is sound to turn
    // off.
    EXPECT_TRUE(shown("GameManger.pause.soundoff"));
    EXPECT_FALSE(shown("GameManger.pause.soundon"));

    ASSERT_NO_FATAL_FAILURE(click("GameManger.hud.pause"));
    EXPECT_EQ(tg->time().timeScale, 0);
    EXPECT_TRUE(shown("GameManger.pause"));
    EXPECT_FALSE(shown("GameManger.hud.pause"));
    EXPECT_EQ(rs::ads(tg.game()).count("interstitial-secondary"), 1);
    const auto before = ball()->transform().position();
    // Frames go on running during the pause. The position is compared exactly, because even a
    // single step of movement would be wrong.
    tg.seconds(0.5);
    EXPECT_EQ(ball()->transform().position().x, before.x) << "nothing moves while paused";

    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.soundoff"));
    EXPECT_EQ(volume(), 0);
    EXPECT_TRUE(shown("GameManger.pause.soundon"));
    EXPECT_FALSE(shown("GameManger.pause.soundoff"));

    // Enter presses the selected button of the pause menu, which starts on Resume.
    tg->devices().set("<Keyboard>/enter", 1);
    // One frame with the key down and one with it up, so that the game sees a complete press and
    // the key is free again.
    tg.frames(1);
    tg->devices().set("<Keyboard>/enter", 0);
    tg.frames(1);
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_FALSE(shown("GameManger.pause"));
    EXPECT_TRUE(shown("GameManger.hud.pause"));

    // A restart from the menu forgets the checkpoint and the stars, costs no life, keeps the sound off.
    tg.store().set("checkpointvalue", 1);
    tg.store().set("counterc1", 5);
    tg.store().set("star", 5);
    ASSERT_NO_FATAL_FAILURE(click("GameManger.hud.pause"));
    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.restart"));
    tg.seconds(0.5);
    // The restart adds one load to that of start(); the resume before it added none.
    EXPECT_EQ(scenesLoaded("ilevel1"), 2);
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_EQ(tg.store().get("checkpointvalue"), 0);
    EXPECT_EQ(tg.store().get("star"), 0);
    EXPECT_EQ(tg.store().get("totallives"), 3);
    EXPECT_LT(ball()->transform().position().x, 5) << "back at the start, not at the flag";
    // The mute belongs to the running game and must survive the reload, and the new scene's two
    // buttons must show it.
    EXPECT_EQ(volume(), 0);
    EXPECT_TRUE(shown("GameManger.pause.soundon"));
    EXPECT_FALSE(shown("GameManger.pause.soundoff"));

    ASSERT_NO_FATAL_FAILURE(click("GameManger.hud.pause"));
    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.soundon"));
    EXPECT_EQ(volume(), 1);
    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.levels"));
    EXPECT_EQ(tg->scene().name, "menusence");
    // The level was left while paused; with the time still stopped, the menu would open frozen.
    EXPECT_EQ(tg->time().timeScale, 1);
}

// A tap shorter than a frame, as a quick finger gives one.
void tap(TestGame& tg, const std::string& control) {
    // Press and release both come before the next frame, so the game must notice the press
    // although the control is already up when the frame runs.
    tg->devices().press(control);
    tg->devices().release(control);
    tg.frames(2);
}

// Tries all 3 x 4 = 12 pairs in one level. Each round must end in play, since the next one begins
// by pausing.
TEST_F(Level1, EachPauseKeyPausesAndEachPauseOrBackKeyResumes) {
    ASSERT_NO_FATAL_FAILURE(start());
    const char* pauseKeys[] = {"<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"};
    // The pause keys again, plus the gamepad's back button, which may close the menu but not open
    // it, as the last check shows.
    const char* resumeKeys[] = {"<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start", "<Gamepad>/buttonEast"};
    for (const char* pause : pauseKeys)
        for (const char* resume : resumeKeys) {
            SCOPED_TRACE(std::string(pause) + " then " + resume);
            tap(tg, pause);
            EXPECT_EQ(tg->time().timeScale, 0);
            EXPECT_TRUE(shown("GameManger.pause"));
            // A press that was still pending would close the menu again within these frames.
            tg.frames(5);
            EXPECT_TRUE(shown("GameManger.pause")) << "the press that paused does not resume";
            tap(tg, resume);
            EXPECT_EQ(tg->time().timeScale, 1);
            EXPECT_FALSE(shown("GameManger.pause"));
        }
    tap(tg, "<Gamepad>/buttonEast");
    EXPECT_EQ(tg->time().timeScale, 1) << "B goes back in menus; in play it does nothing";
}

TEST_F(Level1, SubmitOnResumeNeverReachesTheBall) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const char* submit : {"<Keyboard>/enter", "<Gamepad>/buttonSouth"}) {
        SCOPED_TRACE(submit);
        // The ball has to lie on the ground: in the air it might not jump even if the press
        // reached it, and the test would prove nothing.
        tg.seconds(1.5);  // at rest on the ground
        // Only sounds played after this point are examined below, so earlier ones do not disturb
        // the result.
        const size_t sounds = tg.backend().oneShots.size();
        tap(tg, "<Keyboard>/escape");
        tg->devices().press(submit);  // on Resume, the pause menu's first button, and held on
        tg.frames(1);
        EXPECT_EQ(tg->time().timeScale, 1);
        // The button stays down after the resume, so a ball that reads a held button would jump
        // here too.
        tg.seconds(0.5);
        tg->devices().release(submit);
        tg.frames(1);
        for (size_t i = sounds; i < tg.backend().oneShots.size(); ++i) EXPECT_NE(tg.backend().oneShots[i].clip, "jump");
    }
}

TEST_F(Level1, LosingFocusOpensThePauseMenuAndComingBackWaitsForResume) {
    ASSERT_NO_FATAL_FAILURE(start());
    tg->setSuspended(true);  // as the window does when it goes into the background
    EXPECT_EQ(tg->time().timeScale, 0);
    EXPECT_TRUE(shown("GameManger.pause"));
    tg->setSuspended(false);
    // Taken after the focus has come back, so any movement during the following second would show.
    const auto at = ball()->transform().position();
    tg.seconds(1);
    EXPECT_TRUE(shown("GameManger.pause"));
    EXPECT_EQ(ball()->transform().position().y, at.y) << "nothing moves until Resume";
    // The menu is already open. A second loss of focus must leave it open and not act as a toggle.
    tg->setSuspended(true);
    tg->setSuspended(false);
    EXPECT_TRUE(shown("GameManger.pause")) << "focus lost again in the pause menu: still paused";
    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.resume"));
    EXPECT_EQ(tg->time().timeScale, 1);

    // Lost as the level is loaded, before its first frame: the level simply starts.
    std::string err;
    ASSERT_TRUE(tg->loadSceneNow("ilevel1", &err)) << err;
    // No frame has run since the load. If this stopped the time without opening the menu, the
    // player would have no button to start it again.
    tg->setSuspended(true);
    tg->setSuspended(false);
    tg.seconds(0.5);
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_TRUE(shown("GameManger.hud.pause")) << "not left stopped without a menu";
}

TEST_F(Level1, TheControlsPageOpensOverThePauseMenuAndEscapeReturnsToIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    tap(tg, "<Keyboard>/p");
    for (int i = 0; i < 3; ++i) tap(tg, "<Keyboard>/downArrow");  // Resume, Restart, Level select, Controls
    tap(tg, "<Keyboard>/enter");
    EXPECT_TRUE(shown("GameManger.pause.controls"));
    tap(tg, "<Keyboard>/p");
    EXPECT_TRUE(shown("GameManger.pause.controls")) << "the pause keys leave the page alone";
    // Each Escape closes one layer: this one the page, the last one the pause menu.
    tap(tg, "<Keyboard>/escape");
    EXPECT_FALSE(shown("GameManger.pause.controls"));
    EXPECT_TRUE(shown("GameManger.pause")) << "back in the pause menu, still paused";
    EXPECT_EQ(tg->time().timeScale, 0);
    // The selection returns to the button that opened the page, so a keyboard or gamepad player
    // goes on from the same place.
    EXPECT_EQ(rs::uiSystem(tg.game()).selectedEntity(), tg.byId("GameManger.pause.controlsbutton"));
    tap(tg, "<Keyboard>/escape");
    EXPECT_EQ(tg->time().timeScale, 1);
}

TEST_F(Level1, TheSettingsOpenOverThePauseMenuAndTheLevelsMusicFollowsAtOnce) {
    start();
    // Finds the volume of the level's music among the running loops. -1 stands for music that is
    // not playing and can match none of the volumes expected below.
    auto music = [&] {
        for (const auto& [id, loop] : tg.backend().loops)
            if (loop.clip == "world1music") return loop.volume;
        return -1.0f;
    };
    ASSERT_FLOAT_EQ(music(), 0.5f);
    tap(tg, "<Keyboard>/p");
    // Four steps down from Resume, which is selected when the menu opens. The assertion after it
    // fails here if a button is added to or moved in the menu.
    for (int i = 0; i < 4; ++i) tap(tg, "<Keyboard>/downArrow");  // Resume, Restart, Level select, Controls, Settings
    ASSERT_EQ(rs::uiSystem(tg.game()).selectedEntity(), tg.byId("GameManger.pause.settingsbutton"));
    tap(tg, "<Keyboard>/enter");
    EXPECT_TRUE(shown("GameManger.pause.settings"));
    tap(tg, "<Keyboard>/enter");  // on Music's minus
    tap(tg, "<Keyboard>/enter");
    // The store keeps the steps down, not the volume: two steps leave a factor of 0.8, so the
    // music goes from 0.5 to 0.4.
    EXPECT_EQ(tg.store().get("musicvolumedown"), 2);
    EXPECT_FLOAT_EQ(music(), 0.5f * 0.8f) << "while the level waits in its pause menu";
    tap(tg, "<Keyboard>/escape");
    EXPECT_FALSE(shown("GameManger.pause.settings"));
    EXPECT_TRUE(shown("GameManger.pause")) << "back in the pause menu, still paused";
    EXPECT_EQ(tg->time().timeScale, 0);
    EXPECT_EQ(rs::uiSystem(tg.game()).selectedEntity(), tg.byId("GameManger.pause.settingsbutton"));
}

TEST_F(Level1, AChosenPauseKeyPausesAndTheOldOneNoLonger) {
    ASSERT_NO_FATAL_FAILURE(start());
    tap(tg, "<Keyboard>/escape");
    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.controlsbutton"));
    // From here the page waits for a key, and the next one pressed, K, becomes the pause key.
    ASSERT_NO_FATAL_FAILURE(click("GameManger.pause.controls.keypause"));
    tap(tg, "<Keyboard>/k");
    tap(tg, "<Keyboard>/escape");  // off the page
    tap(tg, "<Keyboard>/escape");  // resumed
    // Fatal, because the two taps that follow mean something only if the level is running again.
    ASSERT_EQ(tg->time().timeScale, 1);
    tap(tg, "<Keyboard>/p");
    EXPECT_EQ(tg->time().timeScale, 1);
    tap(tg, "<Keyboard>/k");
    EXPECT_EQ(tg->time().timeScale, 0);
}

// ---- the next scene ---------------------------------------------------------------------------

TEST(LevelExit, AMissingNextSceneIsReportedAndPlayReturnsToTheLevelSelection) {
    // A level numbered 118 asks for "ilevel119", which does not exist.
    TestGame tg;
    // With 15 stars stored, the exit writes 3 for this level, which the test then uses as the sign
    // that the ball arrived.
    tg.store().set("star", 15);
    std::string err;
    ASSERT_TRUE(tg.loadFile(RS_FIXTURES "/levels/missing-next.json", &err)) << err;
    tg->devices().set("<Keyboard>/rightArrow", 1);
    tg.seconds(1.5);
    EXPECT_EQ(tg.store().get("level118"), 3) << "the ball did not reach the exit";
    // Time for the level to ask for the next scene, fail, and go to the level selection instead.
    tg.seconds(3);
    EXPECT_EQ(tg->scene().name, "menusence");
    bool named = false;
    for (const std::string& e : tg->log().errors()) named |= e.find("ilevel119") != std::string::npos;
    EXPECT_TRUE(named) << "the missing scene is not named in an error";
    bool failed = false;
    // The failure must be in the trace as well as in the log, since the two are written
    // separately.
    for (const auto& line : tg->trace().lines()) failed |= line.find("scene-failed ilevel119") != std::string::npos;
    EXPECT_TRUE(failed);
}

TEST(LevelExit, ALevelThatOffersSkippingMakesItsSkipButtonPressable) {
    // SKIP is a placeholder, and the text becomes valid JSON only once it is replaced. The search
    // is case-sensitive, so "isskip" and "skipbutton" are left alone.
    const std::string level = R"({"entities": [
        {"id": "GameManger", "template": "@levelbase",
         "overrides": {"#/GameManger": {"levelnumber": "level4", "isskip": SKIP, "skipbutton": "#skip.button"}}},
        {"id": "chars", "template": "@characters", "position": [2, 0.55]},
        {"id": "skip", "template": "@skipbutton"}]})";
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offered" : "not offered");
        TestGame tg;
        std::string json = level;
        json.replace(json.find("SKIP"), 4, offered ? "true" : "false");
        std::string err;
        ASSERT_TRUE(tg.load(json, &err)) << err;
        // Lets the level start and set the button before it is looked at.
        tg.frames(2);
        rs::Button* skip = tg.get<rs::Button>("skip.button");
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->interactable, offered);
        // Clicked in both rounds: a button that is not interactable must ignore the call, leaving
        // `level4` at 0 and the scene unchanged.
        skip->click();
        tg.seconds(2.2);
        EXPECT_EQ(tg.store().get("level4"), offered ? 3 : 0);
        EXPECT_EQ(tg->scene().name, offered ? "ilevel5" : "fixture");
    }
}

// ---- in a window ------------------------------------------------------------------------------

TEST(Level1Window, TheScreenshotShowsTheHud) {
    rs::test::XServer x;
    // A machine without an X server skips the test, because that says nothing about the game.
    if (!x.ok()) GTEST_SKIP() << "no X server can be started for window tests: " << x.why();
    TestGame scratch;
    const std::string shot = scratch.tempDir() + "/ilevel1.png";
    // The game runs as a child process in a real window and ends by itself after 2 seconds, having
    // written the screenshot.
    rs::test::ChildRun run = rs::test::startGame(
        x.display(), {"--store", ":memory:", "--assets", RS_SOURCE_DIR "/assets", "--scene", "ilevel1", "--seconds", "2", "--screenshot", shot},
        scratch.tempDir() + "/out.txt");
    ASSERT_EQ(rs::test::waitGame(run, 90), 0) << rs::test::slurp(run.outPath);
    rs::Pixels png;
    std::string err;
    ASSERT_TRUE(rs::readPng(shot, png, &err)) << err;
    // The positions below are worked out for exactly this size; at any other they would read the
    // wrong pixels.
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // Canvas units (1920 x 1080, y from the top here) to pixels: the window is 2/3 of the canvas.
    auto rgb = [&](int cx, int cyFromTop) { return png.at(cx * 2 / 3, cyFromTop * 2 / 3) >> 8; };
    // Compares red, green and blue one by one and allows each to be off by 40, so smoothed edges
    // still pass. A wanted red of 0xe8 (232) accepts 192 and above.
    auto close = [](uint32_t got, uint32_t want) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > 40) return false;
        return true;
    };
    // Points inside parts of the HUD, in canvas units. Heart 1 at (85, 72) is read at pixel (56,
    // 48), as the integer division rounds down.
    const struct {
        const char* what;
        int x, y;
        uint32_t colour;
    } marks[] = {
        {"heart 1", 85, 72, 0xe8384f},
        {"heart 2", 185, 72, 0xe8384f},
        {"heart 3", 285, 72, 0xe8384f},
        {"the pause button's left bar", 1807, 85, 0xffffff},
        {"the star bar's star", 640, 113, 0xffd23f},
    };
    for (const auto& m : marks)
        EXPECT_TRUE(close(rgb(m.x, m.y), m.colour)) << m.what << " shows " << std::hex << rgb(m.x, m.y);
}
