/*
 * Drives two pause menus, by clicking buttons or calling their handlers, and reads the effects
 * from the time scale, the audio system, the ad requests, the store and the trace of scene loads.
 * The UIManager1 tests use the fixture level, whose start has run once loadManagerLevel returns;
 * the `paused` tests load small inline scenes and run the first frame themselves. Handlers are
 * checked right after the call for what they set at once, and a frame is run before a scene load
 * is looked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "play/ManagerLevel.h"
#include "play/PauseMenu.h"

using namespace rs::test;

namespace {

// The audio system has to be registered with the game, as its pointer is dereferenced unchecked.
rs::AudioSystem& audio(TestGame& tg) { return *tg->system<rs::AudioSystem>(); }

// The id must belong to an entity with a Button, because the result of the lookup is used
// directly.
void click(TestGame& tg, const std::string& id) { tg.get<rs::Button>(id)->click(); }

// ---- UIManager1 ---------------------------------------------------------------------------

TEST(UIManager1, StartHidesTheMenuAndShowsTheSoundButtonThatMatchesTheVolume) {
    // `son` is the button shown while the sound is muted, `soff` the one shown while it is on. At
    // 0.5 both stay shown, as the level has them.
    const struct {
        float volume;
        bool son, soff;
    } table[] = {{1, false, true}, {0, true, false}, {0.5f, true, true}};  // other volumes change neither
    for (const auto& c : table) {
        TestGame tg;
        // The volume has to be set before the load, because the buttons are chosen in the scene's
        // start.
        audio(tg).setMasterVolume(c.volume);
        ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
        EXPECT_FALSE(shown(tg, "pausemenu"));
        EXPECT_TRUE(shown(tg, "pausebutton"));
        EXPECT_EQ(shown(tg, "son"), c.son) << c.volume;
        EXPECT_EQ(shown(tg, "soff"), c.soff) << c.volume;
    }
}

TEST(UIManager1, PauseFreezesTimeAndSoundAndResumeUndoesIt) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    // Puts a delayed loss of health in flight before the menu opens: life1 stays at 3 during the
    // pause and falls to 2 within 0.35 s of resuming.
    tg.get<CatControl>("c1")->istouchingground = true;
    manager(tg).OnZombiePush();

    ASSERT_NO_FATAL_FAILURE(click(tg, "pausebutton"));
    // The click is the latest source of requests, so the last four are its own, and their order is
    // compared too. At least four requests must exist for this range to be valid.
    const std::vector<std::string> shownAds(rs::ads(tg.game()).requests().end() - 4, rs::ads(tg.game()).requests().end());
    EXPECT_EQ(shownAds, (std::vector<std::string>{"banner-bottom-left", "banner-bottom-right", "banner-top-left",
                                                  "interstitial-secondary"}));
    EXPECT_EQ(tg->time().timeScale, 0);
    EXPECT_TRUE(audio(tg).paused());
    EXPECT_TRUE(tg.backend().soundPaused);
    EXPECT_TRUE(shown(tg, "pausemenu"));
    EXPECT_FALSE(shown(tg, "pausebutton"));
    tg.seconds(2.0);
    EXPECT_EQ(tg.store().get("life1"), 3) << "the push waits while paused";

    // Taken just before the click, so that only the increase is checked and banners hidden earlier
    // do not matter.
    const int hidden = adCount(tg, "banners-hidden");
    ASSERT_NO_FATAL_FAILURE(click(tg, "resume"));
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_FALSE(audio(tg).paused());
    EXPECT_EQ(adCount(tg, "banners-hidden"), hidden + 1);
    // Still one, so resuming asks for no further interstitial.
    EXPECT_EQ(adCount(tg, "interstitial-secondary"), 1);
    EXPECT_FALSE(shown(tg, "pausemenu"));
    EXPECT_TRUE(shown(tg, "pausebutton"));
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 2);
}

TEST(UIManager1, MuteOutlivesARestartAndEachSoundButtonActsOnlyFromItsOwnState) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    ASSERT_NO_FATAL_FAILURE(click(tg, "soff"));
    EXPECT_EQ(audio(tg).masterVolume(), 0);
    EXPECT_EQ(tg.backend().masterVolume, 0);
    EXPECT_TRUE(shown(tg, "son"));
    EXPECT_FALSE(shown(tg, "soff"));

    // Calls the handler directly, since the `soff` button that leads to it is hidden by now.
    tg.get<UIManager1>("gm")->soundmute();  // already muted: nothing changes
    EXPECT_TRUE(shown(tg, "son"));

    ASSERT_NO_FATAL_FAILURE(click(tg, "pausebutton"));
    ASSERT_NO_FATAL_FAILURE(click(tg, "restart"));
    tg.frames(2);
    // One trace line comes from the first load and one from the restart, so the volume and buttons
    // checked below belong to the reloaded scene.
    EXPECT_EQ(countLines(tg, " scene manager-level"), 2);
    EXPECT_EQ(audio(tg).masterVolume(), 0);
    EXPECT_TRUE(shown(tg, "son"));
    EXPECT_FALSE(shown(tg, "soff"));

    ASSERT_NO_FATAL_FAILURE(click(tg, "son"));
    EXPECT_EQ(audio(tg).masterVolume(), 1);
    EXPECT_FALSE(shown(tg, "son"));
    EXPECT_TRUE(shown(tg, "soff"));
    tg.get<UIManager1>("gm")->soundunmute();  // already on: nothing changes
    EXPECT_FALSE(shown(tg, "son"));
}

TEST(UIManager1, RestartFromThePauseMenuStartsTheLevelFromScratchAtNoCostOfALife) {
    TestGame tg;
    tg.store().set("totallives", 3);
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    // These values are written after the scene's start and read right after the click, before
    // another frame runs, so the zeros come from the restart handler itself and not from the new
    // scene.
    tg.store().set("star", 7);
    tg.store().set("checkpointvalue", 2);
    tg.store().set("counterc1", 3);
    tg.store().set("counterc2", 7);
    ASSERT_NO_FATAL_FAILURE(click(tg, "pausebutton"));
    const int hidden = adCount(tg, "banners-hidden");
    ASSERT_NO_FATAL_FAILURE(click(tg, "restart"));
    for (const char* key : {"star", "checkpointvalue", "counterc1", "counterc2"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_FALSE(audio(tg).paused());
    EXPECT_EQ(adCount(tg, "banners-hidden"), hidden + 1);
    tg.frames(1);
    // The load shows up in the trace only after the frame, whereas the keys, time and sound were
    // already checked without one.
    EXPECT_EQ(countLines(tg, " scene manager-level"), 2);
    EXPECT_EQ(tg.store().get("totallives"), 3);
}

TEST(UIManager1, TheMainMenuButtonLeavesForTheLevelSelectionWithTheSoundStillPaused) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
    ASSERT_NO_FATAL_FAILURE(click(tg, "pausebutton"));
    const int hidden = adCount(tg, "banners-hidden");
    tg.get<UIManager1>("gm")->tomainmune();
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_EQ(adCount(tg, "banners-hidden"), hidden + 1);
    EXPECT_TRUE(audio(tg).paused()) << "the level selection clears it";
    tg.frames(1);
    EXPECT_TRUE(sceneLoadTried(tg, "menusence"));
}

TEST(UIManager1, RestartOnDieReloadsWhileLivesAreLeftElseGoesToTheLevelSelection) {
    // The border lies between 1 and 0: one life left still reloads the level, while zero or a
    // negative count leads to the level selection.
    const struct {
        int lives;
        bool toLevelSelection;
    } table[] = {{5, false}, {1, false}, {0, true}, {-1, true}};
    for (const auto& c : table) {
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(loadManagerLevel(tg));
        // Written after the start, so the outcome follows the count stored at the moment of the
        // call.
        tg.store().set("totallives", c.lives);
        const int hidden = adCount(tg, "banners-hidden");
        tg.get<UIManager1>("gm")->RestartOnDie();
        // Banners are hidden only on the way to the level selection; the reload leaves the count
        // as it was.
        EXPECT_EQ(adCount(tg, "banners-hidden"), hidden + (c.toLevelSelection ? 1 : 0)) << c.lives;
        tg.frames(1);
        EXPECT_EQ(sceneLoadTried(tg, "menusence"), c.toLevelSelection) << c.lives;
        // The test's own load gives one line, and a reload makes it two.
        EXPECT_EQ(countLines(tg, " scene manager-level"), c.toLevelSelection ? 1 : 2) << c.lives;
    }
}

// ---- paused -------------------------------------------------------------------------------

const char* kPausedScene = R"({"entities":[
    {"id":"menu","tag":"onpausemenu","active":true},
    {"id":"button","tag":"onpause"},
    {"id":"ui","components":[{"type":"paused","menulevel":"menusence","samelevel":"ilevel9",
                               "level1":"ilevel1","level2":"hlevel2"}]}]})";

TEST(paused, ShowsItsMenuAndStopsTimeThenResumes) {
    TestGame tg;
    ASSERT_TRUE(tg.load(kPausedScene));
    tg.frames(1);
    auto* p = tg.get<paused>("ui");
    // The component's JSON names neither entity, so both are found by their tags, `onpausemenu`
    // and `onpause`.
    EXPECT_EQ(p->onpausemenu.get(), tg.byId("menu"));
    EXPECT_EQ(p->pausebutton.get(), tg.byId("button"));
    p->pausedmeus();
    EXPECT_TRUE(shown(tg, "menu"));
    EXPECT_FALSE(shown(tg, "button"));
    EXPECT_EQ(tg->time().timeScale, 0);
    p->onresume();
    EXPECT_FALSE(shown(tg, "menu"));
    EXPECT_TRUE(shown(tg, "button"));
    EXPECT_EQ(tg->time().timeScale, 1);
}

TEST(paused, EachButtonLoadsItsOwnScene) {
    using Op = void (paused::*)();
    // onrestart and tomainmenu set the time scale back to 1 before leaving. l1 and l2 do not touch
    // it, so the 0 of the pause is still there after the call.
    const struct {
        Op op;
        const char* scene;
        float timeScaleAfter;  // pressed while paused
    } table[] = {{&paused::onrestart, "ilevel9", 1},
                 {&paused::tomainmenu, "menusence", 1},
                 {&paused::l1, "ilevel1", 0},
                 {&paused::l2, "hlevel2", 0}};
    for (const auto& c : table) {
        TestGame tg;
        ASSERT_TRUE(tg.load(kPausedScene));
        tg.frames(1);
        auto* p = tg.get<paused>("ui");
        // Pausing first brings the time scale to 0; without it a final 1 would not show that the
        // handler restored it.
        p->pausedmeus();
        (p->*c.op)();
        EXPECT_EQ(tg->time().timeScale, c.timeScaleAfter) << c.scene;
        tg.frames(1);
        EXPECT_TRUE(sceneLoadTried(tg, c.scene)) << c.scene;
    }
}

TEST(paused, AButtonWithoutASceneNameSaysSoAndStays) {
    TestGame tg;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"ui","components":[{"type":"paused","menulevel":"menusence"}]}]})"));
    tg.frames(1);
    tg.get<paused>("ui")->onrestart();
    tg.frames(1);
    // The error names the field that was left out, `samelevel`, and there is just one, so the
    // scene name that is present causes no complaint.
    ASSERT_EQ(tg->log().errors().size(), 1u);
    EXPECT_NE(tg->log().errors()[0].find("samelevel"), std::string::npos);
    // sceneLoads counts failed loads as well, so a total of 1, the test's own load, means that the
    // button did not even attempt one.
    EXPECT_EQ(sceneLoads(tg), 1);
}

TEST(paused, ASceneFieldThatIsAPathLoadsNothingFromOutsideTheAssets) {
    // "../../x/outside" once loaded a scene from outside the assets folder.
    TestGame scratch;
    // This game only lends its temporary folder. It is declared before `tg` and therefore outlives
    // it.
    const std::string root = scratch.tempDir();
    const std::string assets = root + "/assets";
    // The scenes folder must exist on disk, because the path checked below passes through it
    // before climbing out with `..`.
    std::filesystem::create_directories(assets + "/scenes");
    std::filesystem::create_directories(root + "/x");
    std::ofstream(root + "/x/outside.json") << R"({"entities":[{"id":"intruder"}]})";
    // Proves that the path does reach the file from the scenes folder; otherwise the missing
    // intruder would show nothing.
    ASSERT_TRUE(std::filesystem::exists(assets + "/scenes/../../x/outside.json"));
    TestGame tg({}, assets);
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"ui","components":[{"type":"paused","menulevel":"../../x/outside"}]}]})"));
    tg.frames(1);
    tg.get<paused>("ui")->tomainmenu();
    tg.frames(1);
    EXPECT_EQ(tg.byId("intruder"), nullptr);
    ASSERT_FALSE(tg->log().errors().empty());
    EXPECT_NE(tg->log().errors().front().find("cannot load scene \"../../x/outside\": not a scene name"), std::string::npos)
        << tg->log().errors().front();
    EXPECT_EQ(tg->scene().name, "fixture") << "a failed load leaves the player where they were";
}

}  // namespace
