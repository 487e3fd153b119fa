// The Controls page as the main menu ("star") carries it: opened from the settings,
// each slot takes the next press on its device (refusing a clash and asking
// again), Escape, the pointer or five seconds stop it listening, Reset all and
// Back; and while it listens the menu keys do nothing else.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/BindableControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

struct MainMenuControls : ::testing::Test {
    TestGame tg;

    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg->loadSceneNow("star", &err)) << err;
        tg.frames(1);
    }
    void tap(const std::string& control) {
        tg->devices().press(control);
        tg->devices().release(control);
        tg.frames(2);
    }
    void set(const std::string& control, float v) {
        tg->devices().set(control, v);
        tg.frames(1);
    }
    bool shown(const std::string& id) {
        rs::Entity* e = tg.byId(id);
        return e && e->activeInHierarchy();
    }
    std::string selected() {
        rs::Entity* e = rs::uiSystem(tg.game()).selectedEntity();
        return e ? e->id() : "";
    }
    std::string label(const std::string& slot) { return tg.get<rs::Text>("controls." + slot + ".label")->text; }
    std::string status() { return tg.get<rs::Text>("controls.status")->text; }
    // From the main menu's Play, down to Settings and Enter, down to Back, left to Controls and
    // Enter, as a player does.
    void open() {
        for (int i = 0; i < 3; ++i) tap("<Keyboard>/downArrow");
        ASSERT_EQ(selected(), "settingsbutton");
        tap("<Keyboard>/enter");
        ASSERT_TRUE(shown("settings"));
        for (int i = 0; i < 5; ++i) tap("<Keyboard>/downArrow");
        tap("<Keyboard>/leftArrow");
        ASSERT_EQ(selected(), "settings.controlsbutton");
        tap("<Keyboard>/enter");
        ASSERT_TRUE(shown("controls"));
    }
};

}  // namespace

TEST_F(MainMenuControls, ShowsEveryControlAndEachBackKeyReturnsToTheButtonThatOpenedIt) {
    EXPECT_FALSE(shown("controls")) << "hidden until opened";
    for (const char* back : {"<Keyboard>/escape", "<Gamepad>/buttonEast", "<Keyboard>/enter"}) {
        SCOPED_TRACE(back);
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(selected(), "controls.keyrollleft");
        const std::pair<const char*, const char*> shows[] = {
            {"keyrollleft", "A"},           {"keyrollright", "D"},          {"keyjump", "Space"},
            {"keypause", "P"},              {"padrollleft", "Left stick \u2190"}, {"padrollright", "Left stick \u2192"},
            {"padjump", "A button"},        {"padpause", "Start"}};
        for (const auto& [slot, name] : shows) EXPECT_EQ(label(slot), name) << slot;
        if (std::string(back) == "<Keyboard>/enter") {
            rs::uiSystem(tg.game()).select(tg.get<rs::Button>("controls.back"));
            tg.frames(1);
        }
        tap(back);
        EXPECT_FALSE(shown("controls"));
        EXPECT_TRUE(shown("settings"));
        EXPECT_EQ(selected(), "settings.controlsbutton");
        tap("<Keyboard>/escape");  // and out of the settings
        EXPECT_EQ(selected(), "settingsbutton");
        for (int i = 0; i < 3; ++i) tap("<Keyboard>/upArrow");  // back on Play for the next round
    }
}

TEST_F(MainMenuControls, ASlotTakesTheNextKeyAndAsksAgainAfterAClash) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap("<Keyboard>/enter");  // on Roll left's key
    EXPECT_EQ(label("keyrollleft"), "Press a key\u2026");
    EXPECT_EQ(status(), "Press a key for Roll left (Escape cancels)");
    tg.frames(10);
    EXPECT_EQ(label("keyrollleft"), "Press a key\u2026") << "the Enter that asked is not the answer";

    EXPECT_TRUE(rs::uiSystem(tg.game()).recordControl("<Keyboard>/enter", 1))
        << "a recording keeps an Enter given as the answer: the menu does not take it";
    tap("<Keyboard>/d");
    EXPECT_EQ(status(), "D already rolls right: press another key");
    EXPECT_EQ(label("keyrollleft"), "Press a key\u2026");
    tap("<Keyboard>/downArrow");  // a menu key is an answer too, and does not move the selection
    EXPECT_EQ(label("keyrollleft"), "\u2193");
    EXPECT_EQ(status(), "Roll left: \u2193");
    EXPECT_EQ(selected(), "controls.keyrollleft");
    EXPECT_EQ(tg.store().get("keyrollleft"), rs::bindableCode("<Keyboard>/downArrow"));

    tap("<Keyboard>/downArrow");  // listening has ended: the menu moves again
    EXPECT_EQ(selected(), "controls.keyrollright");
}

TEST_F(MainMenuControls, AGamepadSlotTakesOnlyTheGamepadAndAStickByItsDirection) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap("<Keyboard>/rightArrow");
    tap("<Keyboard>/downArrow");
    tap("<Keyboard>/downArrow");
    ASSERT_EQ(selected(), "controls.padjump");
    tap("<Gamepad>/buttonSouth");  // Submit on a gamepad
    tap("<Keyboard>/w");
    EXPECT_EQ(status(), "Press a button on the gamepad for Jump (or wait to cancel)");
    set("<Gamepad>/leftStick/y", 0.9f);  // as a replay tilts a stick: the axis alone
    EXPECT_EQ(label("padjump"), "Left stick \u2191");
    EXPECT_EQ(selected(), "controls.padjump") << "the tilt that was taken does not navigate";
    set("<Gamepad>/leftStick/y", 0);
    EXPECT_EQ(tg.store().get("padjump"), rs::bindableCode("<Gamepad>/leftStick/up"));
}

TEST_F(MainMenuControls, EscapeAPointerPressOrFiveSecondsStopListening) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap("<Keyboard>/enter");
    tap("<Keyboard>/escape");
    EXPECT_EQ(status(), "Roll left keeps A");
    EXPECT_TRUE(shown("controls")) << "the Escape that stopped it does not close the page";
    EXPECT_EQ(label("keyrollleft"), "A");

    tap("<Keyboard>/enter");
    tg->devices().set("<Pointer>/x", 10);
    tg->devices().set("<Pointer>/y", 10);
    tap("<Pointer>/press");
    EXPECT_EQ(status(), "Roll left keeps A");

    tap("<Keyboard>/enter");
    tg.seconds(4.9);
    EXPECT_EQ(label("keyrollleft"), "Press a key\u2026");
    tg.seconds(0.2);
    EXPECT_EQ(label("keyrollleft"), "A");
    EXPECT_EQ(tg.store().get("keyrollleft"), 0);
}

TEST_F(MainMenuControls, ResetAllPutsTheDefaultsBack) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap("<Keyboard>/enter");
    tap("<Keyboard>/j");
    ASSERT_EQ(label("keyrollleft"), "J");
    rs::uiSystem(tg.game()).select(tg.get<rs::Button>("controls.reset"));
    tg.frames(1);
    tap("<Keyboard>/enter");
    EXPECT_EQ(label("keyrollleft"), "A");
    EXPECT_EQ(tg.store().get("keyrollleft"), 0);
    EXPECT_EQ(status(), "Every control is back to its default");
}
