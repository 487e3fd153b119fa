// Keys that press a button by its shortcut: the back keys, the pause keys and
// the window losing its focus, answered by the canvas in charge; and a canvas
// in charge keeps the pointer off what shows through from below.

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/TestGame.h"
#include "UiProbe.h"

using namespace rs;
using rs::test::ClickProbe;
using rs::test::TestGame;

namespace {

// A play canvas with a pause button (counts in a), a menu with a back button (b)
// and, over it, a dialog with its own back button (c). The menu and the dialog start hidden.
const char* kScene = R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
  {"id":"hud","components":[{"type":"Canvas","order":60}],"children":[
    {"id":"pause","position":[-700,400],"components":[{"type":"UiRect","size":[100,100]},
      {"type":"Button","shortcut":"pause","onClick":["#probe/ClickProbe.a"]}]}]},
  {"id":"menu","active":false,"components":[{"type":"Canvas","order":100,"navigable":true}],"children":[
    {"id":"go","components":[{"type":"UiRect","size":[400,100]},{"type":"Button"}]},
    {"id":"back","position":[0,-200],"components":[{"type":"UiRect","size":[400,100]},
      {"type":"Button","shortcut":"back","onClick":["#probe/ClickProbe.b"]}]}]},
  {"id":"dialog","active":false,"components":[{"type":"Canvas","order":300,"navigable":true}],"children":[
    {"id":"close","position":[600,0],"components":[{"type":"UiRect","size":[200,100]},
      {"type":"Button","shortcut":"back","onClick":["#probe/ClickProbe.c"]}]}]}]})";

struct Shortcuts : ::testing::Test {
    TestGame tg{rs::test::registerClickProbe};
    ClickProbe* probe = nullptr;
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg.load(kScene, &err)) << err;
        tg.frames(1);
        probe = tg.get<ClickProbe>("probe");
    }
    void show(const char* id, bool on) {
        tg.byId(id)->setActive(on);
        tg.frames(1);
    }
    // A tap inside one frame, as a quick finger gives it.
    void tap(const std::string& key) {
        tg->devices().press(key);
        tg->devices().release(key);
        tg.frames(2);
    }
};

}  // namespace

TEST_F(Shortcuts, PauseKeysPressThePauseButtonAndBackKeysDoNotInPlay) {
    for (const char* key : {"<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"}) tap(key);
    EXPECT_EQ(probe->a, 3);
    for (const char* key : {"<Gamepad>/buttonEast", "<Keyboard>/enter", "<Gamepad>/select"}) tap(key);
    EXPECT_EQ(probe->a, 3);
    EXPECT_EQ(probe->b, 0);

    // Held, the key presses once.
    tg->devices().press("<Keyboard>/p");
    tg.frames(20);
    tg->devices().release("<Keyboard>/p");
    tg.frames(1);
    EXPECT_EQ(probe->a, 4);
}

TEST_F(Shortcuts, TheCanvasInChargeAnswersTheBackKeysAndKeepsThePauseKeysFromWhatIsBelow) {
    show("menu", true);
    tap("<Keyboard>/escape");
    tap("<Gamepad>/buttonEast");
    EXPECT_EQ(probe->b, 2);
    tap("<Keyboard>/p");
    EXPECT_EQ(probe->a, 0) << "the pause button is not in the menu in charge";

    show("dialog", true);
    tap("<Keyboard>/escape");
    EXPECT_EQ(probe->c, 1);
    EXPECT_EQ(probe->b, 2) << "the menu under the dialog stays";

    show("dialog", false);
    show("back", false);
    tap("<Keyboard>/escape");
    EXPECT_EQ(probe->b, 2) << "a menu without a back button ignores the back keys";
}

TEST_F(Shortcuts, LosingFocusPressesThePauseButtonOnceAndOnlyInAScenePlaying) {
    tg->setSuspended(true);
    tg->setSuspended(true);
    EXPECT_EQ(probe->a, 1);
    tg->setSuspended(false);
    tg.frames(1);
    tg->setSuspended(true);
    EXPECT_EQ(probe->a, 2);
    tg->setSuspended(false);

    // A scene loaded and not yet run a frame: nothing under way, nothing pressed.
    std::string err;
    ASSERT_TRUE(tg.load(kScene, &err)) << err;
    probe = tg.get<ClickProbe>("probe");
    tg->setSuspended(true);
    EXPECT_EQ(probe->a, 0);
    tg->setSuspended(false);
    tg.frames(1);

    // With a menu in charge nothing is pressed (a pause menu is never resumed by it).
    show("menu", true);
    tg->setSuspended(true);
    EXPECT_EQ(probe->a, 0);
    EXPECT_EQ(probe->b, 0);
}

TEST_F(Shortcuts, ARecordingWritesTheFocusPauseAsAClickAndAShortcutKeyAsItself) {
    std::vector<std::pair<std::string, double>> clicks;
    rs::uiSystem(tg.game()).setClickListener([&](const std::string& id, double t) { clicks.emplace_back(id, t); });
    tap("<Keyboard>/p");  // the key is in the recording already; a click as well would press twice
    EXPECT_TRUE(clicks.empty());
    tg->setSuspended(true);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, "pause");
    // Between frames: a replay clicks it before the next one, which starts now.
    EXPECT_DOUBLE_EQ(clicks[0].second, tg->time().unscaledTime);
}

TEST_F(Shortcuts, TheCanvasInChargeKeepsThePointerOffWhatShowsThroughFromBelow) {
    // The pause button at the top left, the dialog's close button right of the centre.
    rs::test::tap(tg, 260, 940);
    EXPECT_EQ(probe->a, 1);
    show("dialog", true);
    rs::test::tap(tg, 260, 940);
    EXPECT_EQ(probe->a, 1) << "under the dialog";
    rs::test::tap(tg, 1560, 540);
    EXPECT_EQ(probe->c, 1);
}
