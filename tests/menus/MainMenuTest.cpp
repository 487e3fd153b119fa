/*
 * Loads a main menu scene, presses the handlers of starmenuscript by name and checks sound, ad
 * requests, opened links and scene changes. The sound state is the audio system's master volume,
 * which a test may set before enter() because start-up chooses the indicator from it. Scene
 * buttons are checked right after the press for what they switch on or off, then again around
 * their delay, when the scene name stops being "fixture".
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/MainMenu.h"
#include "platform/audio/Audio.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

// Both sound indicators start active so that start-up visibly picks one.
const char* kScene = R"({"entities":[
    {"id":"menu","components":[{"type":"starmenuscript","cam":"#cam","canvas":"#canvas","logic":"#logic",
                                "soundon":"#soundon","soundoff":"#soundoff"}]},
    {"id":"cam"},{"id":"canvas"},{"id":"logic","active":false},{"id":"soundon"},{"id":"soundoff"}]})";

// The audio system belongs to the game and not to the scene, so a volume or pause set before
// enter() is still there when start-up runs.
struct MainMenu : ::testing::Test {
    TestGame tg{{}, assetsWithMenuScenes()};
    rs::AudioSystem& audio() { return *tg->system<rs::AudioSystem>(); }
    void enter() {
        std::string error;
        ASSERT_TRUE(tg.load(kScene, &error)) << error;
        tg.frames(1);
    }
    starmenuscript& menu() { return *tg.get<starmenuscript>("menu"); }
};

TEST_F(MainMenu, StartUpHidesBannersAndResumesSound) {
    audio().setPaused(true);
    ASSERT_NO_FATAL_FAILURE(enter());
    // The whole list is compared, so start-up must make this one request and no other.
    EXPECT_EQ(adRequests(tg), std::vector<std::string>{"banners-hidden"});
    EXPECT_FALSE(audio().paused());
}

// Volume 1 selects soundon, 0 selects soundoff, and 0.5 matches neither. Since both entities start
// active, the last case must leave both showing.
struct IndicatorCase {
    float volume;
    bool soundon, soundoff;
};

class Indicators : public MainMenu, public ::testing::WithParamInterface<IndicatorCase> {};

TEST_P(Indicators, StartUpShowsTheIndicatorOfTheVolume) {
    audio().setMasterVolume(GetParam().volume);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(active(tg, "soundon"), GetParam().soundon);
    EXPECT_EQ(active(tg, "soundoff"), GetParam().soundoff);
}

// Any other volume leaves both as the scene has them.
INSTANTIATE_TEST_SUITE_P(Volumes, Indicators,
                         ::testing::Values(IndicatorCase{1, true, false}, IndicatorCase{0, false, true},
                                           IndicatorCase{0.5f, true, true}),
                         [](const auto& info) { return "Volume" + std::to_string(int(info.param.volume * 100)) + "Percent"; });

// The handlers switch between the volumes 0 and 1 and swap the two indicators along with them.
TEST_F(MainMenu, SoundOffThenOnTogglesVolumeAndIndicators) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), "of"));
    EXPECT_EQ(audio().masterVolume(), 0);
    EXPECT_FALSE(active(tg, "soundon"));
    EXPECT_TRUE(active(tg, "soundoff"));
    ASSERT_NO_FATAL_FAILURE(press(menu(), "on"));
    EXPECT_EQ(audio().masterVolume(), 1);
    EXPECT_TRUE(active(tg, "soundon"));
    EXPECT_FALSE(active(tg, "soundoff"));
}

// Each button acts only from the opposite volume: "of" at 1 and "on" at 0. An indicator is put out
// of step by hand between the presses, because the volume alone could not tell a press that did
// nothing from one that set the same value again.
TEST_F(MainMenu, ASecondPressOfTheSameSoundButtonDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), "of"));
    tg.byId("soundon")->setActive(true);  // would be switched off again by a second press that acted
    ASSERT_NO_FATAL_FAILURE(press(menu(), "of"));
    EXPECT_TRUE(active(tg, "soundon"));
    EXPECT_EQ(audio().masterVolume(), 0);

    ASSERT_NO_FATAL_FAILURE(press(menu(), "on"));
    tg.byId("soundoff")->setActive(true);
    ASSERT_NO_FATAL_FAILURE(press(menu(), "on"));
    EXPECT_TRUE(active(tg, "soundoff"));
    EXPECT_EQ(audio().masterVolume(), 1);
}

// At 0.5 neither handler finds the volume it acts on, so the volume and both indicators stay put.
TEST_F(MainMenu, SoundButtonsDoNothingAtAnyOtherVolume) {
    audio().setMasterVolume(0.5f);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), "of"));
    ASSERT_NO_FATAL_FAILURE(press(menu(), "on"));
    EXPECT_EQ(audio().masterVolume(), 0.5f);
    EXPECT_TRUE(active(tg, "soundon"));
    EXPECT_TRUE(active(tg, "soundoff"));
}

struct ButtonCase {
    const char* handler;
    const char* scene;
    // Seconds from the press to the scene change; 0 means that the scene is there on the next
    // frame.
    double delay;
    bool darkens;  // camera and canvas switched off
    bool loading;  // loading screen raised
    std::vector<std::string> ads;
};

class Buttons : public MainMenu, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, LoadTheirSceneAfterTheirDelay) {
    const ButtonCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    // Start-up has already requested that banners be hidden, so only entries added after this
    // point count as the button's own.
    const size_t adsBefore = adRequests(tg).size();
    ASSERT_NO_FATAL_FAILURE(press(menu(), c.handler));
    EXPECT_EQ(std::vector<std::string>(adRequests(tg).begin() + adsBefore, adRequests(tg).end()), c.ads);
    // Read before time moves on, as the loading screen and the darkening belong to the press and
    // not to the scene change.
    EXPECT_EQ(active(tg, "cam"), !c.darkens);
    EXPECT_EQ(active(tg, "canvas"), !c.darkens);
    EXPECT_EQ(active(tg, "logic"), c.loading);
    if (c.delay > 0) {
        // For a delay of 2.0 s the old scene must still stand at 1.9 s and the new one at 2.0 s,
        // which catches a load that is early as well as one that is late.
        tg.seconds(c.delay - 0.1);
        EXPECT_EQ(tg->scene().name, "fixture");
        tg.seconds(0.1);
    } else {
        tg.frames(1);
    }
    EXPECT_EQ(tg->scene().name, c.scene);
}

const std::vector<std::string> kRectangles{"banner-bottom-left", "banner-bottom-right"};

// The chbutton case raises the loading screen without switching off camera and canvas, and it is
// the only one here that requests ads.
INSTANTIATE_TEST_SUITE_P(Handlers, Buttons,
                         ::testing::Values(ButtonCase{"startbutton", "menusence", 2.0, true, true, {}},
                                           ButtonCase{"backbutton1", "star", 2.0, true, true, {}},
                                           ButtonCase{"backbutton2", "chselection", 0, false, false, {}},
                                           ButtonCase{"chbutton", "chselection", 3.0, false, true, kRectangles},
                                           ButtonCase{"credit", "newcredit", 0, false, false, {}},
                                           ButtonCase{"testscene", "TestScene", 0, false, false, {}}),
                         [](const auto& info) { return std::string(info.param.handler); });

// The key selection is not set in this test, so it must still read 0 after the new scene has
// loaded.
TEST_F(MainMenu, StartingLeavesTheCharacterChoiceAsItWas) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), "startbutton"));
    tg.seconds(2);
    EXPECT_EQ(tg->scene().name, "menusence");
    EXPECT_EQ(tg.store().get("selection"), 0);
}

TEST_F(MainMenu, AdLinkAndQuitButtons) {
    std::vector<std::string> opened;
    recordLinks(tg, opened);
    ASSERT_NO_FATAL_FAILURE(enter());
    // mcontrolt must not request the secondary interstitial, while mcontrolf requests it once;
    // checking the count after each press tells the two apart.
    ASSERT_NO_FATAL_FAILURE(press(menu(), "mcontrolt"));
    EXPECT_EQ(rs::ads(tg.game()).count("interstitial-secondary"), 0);
    ASSERT_NO_FATAL_FAILURE(press(menu(), "mcontrolf"));
    EXPECT_EQ(rs::ads(tg.game()).count("interstitial-secondary"), 1);
    // The main menu's review button leads to the publisher's other game.
    ASSERT_NO_FATAL_FAILURE(press(menu(), "myreview"));
    ASSERT_NO_FATAL_FAILURE(press(menu(), "pp"));
    EXPECT_EQ(opened, (std::vector<std::string>{tg->settings().links.at("moregames"), tg->settings().links.at("privacy")}));
    EXPECT_FALSE(tg->quitRequested());
    // Quitting is only a request that the game records, so the test goes on and can read the flag.
    // It is checked before the press too, so that no earlier button can have raised it.
    ASSERT_NO_FATAL_FAILURE(press(menu(), "quit"));
    EXPECT_TRUE(tg->quitRequested());
}

// With no entity bound, the sound handler and the start button must cope with empty references,
// and the scene change must still come after the usual 2 s.
TEST_F(MainMenu, AMenuWithoutItsEntitiesStillLoads) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"menu","components":[{"type":"starmenuscript"}]}]})"));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(press(menu(), "of"));
    ASSERT_NO_FATAL_FAILURE(press(menu(), "startbutton"));
    tg.seconds(2);
    EXPECT_EQ(tg->scene().name, "menusence");
}

}  // namespace
