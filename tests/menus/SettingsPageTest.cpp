// The settings screen as the main menu ("star") carries it: each setting changes what the
// game does at once, is kept in the progress store, and is there again after a restart; the
// window's own full-screen key is kept the same way; the Controls page opens from it.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/services/PlayerSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchControl.h"
#include "platform/ui/UiSystem.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The game with its main menu open, on a store chosen by the caller. Two of these in turn on the
// same file act as a game that is closed and started again.
struct MainMenu {
    TestGame tg;
    explicit MainMenu(const std::string& store) : tg({}, RS_SOURCE_DIR "/assets", store) {
        std::string err;
        // A constructor cannot use the ASSERT macros, which return a value-less `return`, so a
        // failed load is only recorded and the test goes on.
        EXPECT_TRUE(tg->loadSceneNow("star", &err)) << err;
        tg.frames(1);
    }
    // As a mouse press does: the button is selected, then pressed.
    void press(const std::string& id) {
        rs::Button* b = tg.get<rs::Button>(id);
        // Stops before a null or unpressable button is clicked, so a hidden page cannot be
        // operated by accident.
        ASSERT_TRUE(b && b->pressable()) << id;
        rs::uiSystem(tg.game()).select(b);
        b->click();
        tg.frames(1);
    }
    std::string label(const std::string& button) { return tg.get<rs::Text>("settings." + button + ".label")->text; }
    std::string value(const std::string& text) { return tg.get<rs::Text>("settings." + text)->text; }
    bool shown(const std::string& id) {
        rs::Entity* e = tg.byId(id);
        // Asks for the whole chain of parents, so an entity on a hidden page counts as hidden even
        // if it is active itself.
        return e && e->activeInHierarchy();
    }
    rs::AudioSystem& audio() { return *tg->system<rs::AudioSystem>(); }
    rs::TouchControlSystem& touch() { return *tg->system<rs::TouchControlSystem>(); }
};

}  // namespace

TEST(SettingsPage, EachSettingActsAtOnceAndIsThereAgainAfterARestart) {
    // This game only lends its temporary folder. It is declared first so that it outlives both
    // menus that use the store file in it.
    TestGame scratch;
    const std::string store = scratch.tempDir() + "/progress.db";
    {
        // The inner block ends the first game before the second opens the same store, as a real
        // restart would.
        MainMenu m(store);
        EXPECT_FALSE(m.shown("settings")) << "hidden until opened";
        m.press("settingsbutton");
        ASSERT_TRUE(m.shown("settings"));
        EXPECT_EQ(m.value("music"), "100 %");
        EXPECT_EQ(m.label("fullscreen"), "Off");
        EXPECT_EQ(m.label("touchcontrols"), "Automatic");
        EXPECT_EQ(m.label("colourmarks"), "Shown");
        // Each press takes off a tenth, so three lead from 100 to 70 per cent, and the single
        // press for the effects leads to 90.
        for (int i = 0; i < 3; ++i) m.press("settings.musicdown");
        m.press("settings.effectsdown");
        m.press("settings.fullscreen");
        m.press("settings.touchcontrols");
        m.press("settings.colourmarks");
        EXPECT_EQ(m.value("music"), "70 %");
        EXPECT_EQ(m.value("effects"), "90 %");
        EXPECT_EQ(m.label("fullscreen"), "On");
        EXPECT_EQ(m.label("touchcontrols"), "On");
        EXPECT_EQ(m.label("colourmarks"), "Hidden");
        // At once: the music plays quieter, the window fills the screen, the buttons show.
        EXPECT_FLOAT_EQ(m.audio().musicVolume(), 0.7f);
        EXPECT_FLOAT_EQ(m.audio().effectsVolume(), 0.9f);
        EXPECT_TRUE(m.tg.backend().fullscreen());
        EXPECT_EQ(m.touch().shown(), rs::TouchControlSystem::Shown::Always);
        // The menu music has a volume of its own, 0.8, and the setting multiplies it: 0.8 x 0.7 =
        // 0.56.
        for (const auto& [id, loop] : m.tg.backend().loops) EXPECT_FLOAT_EQ(loop.volume, 0.8f * 0.7f) << "the menu music";
        m.press("settings.back");
        EXPECT_FALSE(m.shown("settings"));
        // Closing the page hands the selection back to the button that opened it, so keyboard and
        // gamepad users are not left without one.
        EXPECT_EQ(rs::uiSystem(m.tg.game()).selectedEntity()->id(), "settingsbutton");
    }
    MainMenu again(store);  // the game started again
    // These checks come before the page is opened, so the kept settings must take effect when the
    // game starts and not when the page is shown.
    EXPECT_FLOAT_EQ(again.audio().musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(again.audio().effectsVolume(), 0.9f);
    EXPECT_TRUE(again.tg.backend().fullscreen());
    EXPECT_EQ(again.touch().shown(), rs::TouchControlSystem::Shown::Always);
    // The key records that the marks are off, so a store without it means "Shown".
    EXPECT_EQ(again.tg.store().get("colourmarksoff"), 1);
    again.press("settingsbutton");
    EXPECT_EQ(again.value("music"), "70 %");
    EXPECT_EQ(again.label("touchcontrols"), "On");
}

TEST(SettingsPage, VolumesStopAtSilentAndFullAndTheButtonsGoRoundTheirThreeModes) {
    MainMenu m(":memory:");
    m.press("settingsbutton");
    m.press("settings.musicup");
    EXPECT_EQ(m.value("music"), "100 %") << "never louder than full";
    // Ten presses reach silence, and the two extra ones must change neither the text nor the key.
    for (int i = 0; i < 12; ++i) m.press("settings.effectsdown");
    EXPECT_EQ(m.value("effects"), "0 %");
    // The key counts the steps down from full, so 10 means 0 per cent and a store without the key
    // means full volume.
    EXPECT_EQ(m.tg.store().get("effectsvolumedown"), 10);
    // Starting from "Automatic", three presses go once round, and the fourth shows that the cycle
    // begins again.
    const char* modes[] = {"On", "Off", "Automatic", "On"};
    for (const char* mode : modes) {
        m.press("settings.touchcontrols");
        EXPECT_EQ(m.label("touchcontrols"), mode);
    }
    // Taken literally, 99 steps down would be -890 per cent. The value is limited when it is read,
    // not only when a button changes it.
    m.tg.store().set("musicvolumedown", 99);  // a value the game never writes
    m.tg.frames(1);
    EXPECT_EQ(m.value("music"), "0 %");
}

TEST(SettingsPage, FullScreenChangedAtTheWindowIsKeptAndShown) {
    MainMenu m(":memory:");
    m.press("settingsbutton");
    // Changes the window's state behind the page's back. The frames after it let the game notice
    // the change, store it and refresh the label.
    m.tg.backend().fullscreenOn = true;  // F11 or Alt+Enter
    m.tg.frames(2);
    EXPECT_EQ(m.tg.store().get("fullscreen"), 1);
    EXPECT_EQ(m.label("fullscreen"), "On");
    // One press turns it off, so the button acts on the window's present state and not on the last
    // choice made on the page.
    m.press("settings.fullscreen");
    EXPECT_FALSE(m.tg.backend().fullscreen());
    EXPECT_EQ(m.tg.store().get("fullscreen"), 0);
}

TEST(SettingsPage, ItsControlsButtonOpensTheControlsPageAndBackReturnsToIt) {
    MainMenu m(":memory:");
    m.press("settingsbutton");
    m.press("settings.controlsbutton");
    EXPECT_TRUE(m.shown("controls"));
    // The settings page stays active below, so its button can take the selection again when the
    // Controls page closes.
    EXPECT_TRUE(m.shown("settings")) << "under the Controls page";
    m.press("controls.back");
    EXPECT_FALSE(m.shown("controls"));
    EXPECT_EQ(rs::uiSystem(m.tg.game()).selectedEntity()->id(), "settings.controlsbutton");
}
