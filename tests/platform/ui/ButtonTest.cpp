// Buttons: the pressable flag, pointer presses (mouse and touch), keyboard and
// gamepad navigation on navigable canvases only, Submit taken from play, and
// bindings checked when the scene starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/TestGame.h"
#include "UiProbe.h"

using namespace rs;
using rs::test::ClickProbe;
using rs::test::TestGame;

namespace {

// Three buttons in a row across the middle of the canvas (centres x 660, 960, 1260; y 540)
// and a locked one below the middle (960, 340).
std::string menu(bool navigable, const std::string& extra = "") {
    // `extra` is pasted straight after the menu's closing brace, so it must be empty or begin with
    // a comma and hold whole entities. "left" and "locked" share counter `a`, "mid" has `b`, and
    // "right" reaches `c` through the short binding form that names no component type.
    return R"({"entities":[
      {"id":"probe","components":[{"type":"ClickProbe"}]},
      {"id":"menu","components":[{"type":"Canvas","navigable":)" +
           std::string(navigable ? "true" : "false") + R"(,"firstSelected":"#left"}],"children":[
        {"id":"left","position":[-300,0],"components":[{"type":"UiRect","size":[200,100]},{"type":"Image"},
          {"type":"Button","onClick":["#probe/ClickProbe.a"]}]},
        {"id":"mid","components":[{"type":"UiRect","size":[200,100]},{"type":"Image"},
          {"type":"Button","onClick":["#probe/ClickProbe.b"]}]},
        {"id":"right","position":[300,0],"components":[{"type":"UiRect","size":[200,100]},{"type":"Image"},
          {"type":"Button","onClick":["#probe.c"]}]},
        {"id":"locked","position":[0,-200],"components":[{"type":"UiRect","size":[200,100]},{"type":"Image"},
          {"type":"Button","interactable":false,"onClick":["#probe/ClickProbe.a"]}]}
      ]})" + extra + "]}";
}

// GoogleTest builds a new fixture for each test, so counters, selection and held keys never carry
// over from one test to the next.
struct Menu : ::testing::Test {
    TestGame tg{rs::test::registerClickProbe};
    // Dereferences the lookup, so a scene holding "probe" must have loaded first.
    ClickProbe& probe() { return *tg.get<ClickProbe>("probe"); }
    Entity* selected() { return uiSystem(tg.game()).selectedEntity(); }
    // A failed ASSERT in a helper returns from the helper alone, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The one frame lets the UI settle its first
    // selection before a test reads it.
    void load(bool navigable, const std::string& extra = "") {
        std::string err;
        ASSERT_TRUE(tg.load(menu(navigable, extra), &err)) << err;
        tg.frames(1);
    }
};

TEST_F(Menu, ClickHonoursThePressableFlagAndActivity) {
    ASSERT_NO_FATAL_FAILURE(load(false));
    struct Case {
        bool interactable, active;
        int calls;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}, {false, false, 0}};
    // Calls click() directly, with no pointer involved, so the button's own check is what is
    // tested. Both flags must hold: an interactable button on an inactive entity still counts 0
    // calls.
    for (const Case& c : cases) {
        // The four cases share one scene, so the count restarts here; otherwise the call from the
        // first case would show up in the later ones.
        probe().b = 0;
        tg.byId("mid")->setActive(c.active);
        tg.get<Button>("mid")->interactable = c.interactable;
        tg.get<Button>("mid")->click();
        EXPECT_EQ(probe().b, c.calls) << "interactable " << c.interactable << ", active " << c.active;
    }
}

namespace {

// A handler that turns the effects down, as the settings' "-" does.
class Quieter : public Behaviour {
public:
    // The name given here is what the binding "#q/Quieter.down" resolves to.
    void reflect(Reflect& r) override { r.op("down", &Quieter::down); }
    void down() { game().system<AudioSystem>()->setEffectsVolume(0.5f); }
};

}  // namespace

TEST(ButtonSound, EveryPressClicksAfterItsHandlersAndARefusedOneIsSilent) {
    TestGame tg([](Registry& r) { r.add<Quieter>("Quieter", false); });
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"q","components":[{"type":"Quieter"}]},
      {"id":"plain","components":[{"type":"Button","onClick":["#q/Quieter.down"]}]},
      {"id":"quiet","components":[{"type":"Button","sound":""}]},
      {"id":"other","components":[{"type":"Button","sound":"jump"}]},
      {"id":"locked","components":[{"type":"Button","interactable":false}]}]})",
                        &err))
        << err;
    tg.frames(1);
    // Clicks run in list order with no frame between them, so the recorded sounds can be checked
    // by index: "plain" first, then "other".
    for (const char* id : {"plain", "quiet", "other", "locked"}) tg.get<Button>(id)->click();
    const auto& played = tg.backend().oneShots;
    // Fatal on a wrong count, because the checks below index both entries.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "click");
    EXPECT_EQ(played[0].source, "plain");
    // The handler sets 0.5 during the same click, so finding 0.5 on the sound proves the handlers
    // ran before it was played.
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f) << "at the volume its handler left";
    EXPECT_EQ(played[1].clip, "jump");
}

TEST_F(Menu, PointerPressAndReleaseOverAButtonPressesIt) {
    ASSERT_NO_FATAL_FAILURE(load(false));
    rs::test::tap(tg, 960, 540);
    EXPECT_EQ(probe().b, 1);
    // "right" is centred on (1260, 540) and measures 200 by 100, so it spans x 1160 to 1360 and y
    // 490 to 590; the tap at (1300, 560) falls within it.
    rs::test::tap(tg, 1300, 560);  // inside "right", off centre
    EXPECT_EQ(probe().c, 1);
    rs::test::tap(tg, 960, 340);  // the locked button
    rs::test::tap(tg, 100, 100);  // empty canvas
    // Counter `a` belongs to "left" and "locked". "left" was not tapped, so a count here would
    // mean the locked button had answered.
    EXPECT_EQ(probe().a, 0);

    // Pressed on a button, released elsewhere: no press (the player slid off it).
    tg->devices().set("<Pointer>/x", 960);
    tg->devices().set("<Pointer>/y", 540);
    tg->devices().press("<Pointer>/press");
    // This frame lets the UI see the press while the pointer is still over "mid"; without it the
    // press would first be seen at the new place.
    tg.frames(1);
    // x 1500 lies past the right edge of "right" at 1360, so the release lands on no button at
    // all.
    tg->devices().set("<Pointer>/x", 1500);
    tg.frames(1);
    tg->devices().release("<Pointer>/press");
    tg.frames(1);
    // The 1 is left from the tap at the start of the test; the slide must not add to it.
    EXPECT_EQ(probe().b, 1);
    EXPECT_FALSE(tg->devices().consumed("<Pointer>/press"));
}

TEST_F(Menu, TheTopmostCanvasTakesThePointer) {
    // A higher canvas with a button over "mid".
    ASSERT_NO_FATAL_FAILURE(load(false, R"(,{"id":"over","components":[{"type":"Canvas","order":5}],"children":[
        {"id":"cover","components":[{"type":"UiRect","size":[400,200]},{"type":"Button","onClick":["#probe/ClickProbe.a"]}]}]})"));
    // "cover" is 400 by 200 about the canvas centre, spanning x 760 to 1160 and y 440 to 640, so
    // it hides the whole of "mid" and both buttons contain this point.
    rs::test::tap(tg, 960, 540);
    EXPECT_EQ(probe().a, 1);
    EXPECT_EQ(probe().b, 0);
    // With the upper canvas inactive, the same point must reach "mid" again.
    tg.byId("over")->setActive(false);
    rs::test::tap(tg, 960, 540);
    EXPECT_EQ(probe().b, 1);
}

TEST_F(Menu, KeyboardAndGamepadNavigateANavigableCanvasAndSubmitPresses) {
    ASSERT_NO_FATAL_FAILURE(load(true));
    EXPECT_EQ(selected(), tg.byId("left")) << "first selected";
    rs::test::key(tg, "<Keyboard>/rightArrow");
    EXPECT_EQ(selected(), tg.byId("mid"));
    // "locked" sits straight below "mid", at y 340 against 540, so it is the natural target for a
    // step down and is passed over just because it is not interactable.
    rs::test::key(tg, "<Keyboard>/downArrow");
    EXPECT_EQ(selected(), tg.byId("mid")) << "the locked button cannot be selected";
    // The first step goes from "mid" to "right"; the second finds nothing further on and must not
    // wrap round to "left".
    rs::test::key(tg, "<Gamepad>/dpad/right");
    rs::test::key(tg, "<Keyboard>/rightArrow");
    EXPECT_EQ(selected(), tg.byId("right")) << "the end of the row stays selected";

    // Pressed by hand and not through the key helper, so that the test can look at the state while
    // the key is still down.
    tg->devices().press("<Keyboard>/enter");
    tg.frames(1);
    EXPECT_EQ(probe().c, 1);
    EXPECT_TRUE(tg->devices().consumed("<Keyboard>/enter")) << "play never sees the press";
    // Five more frames with Enter held: Submit acts on the moment of pressing, so the count stays
    // at 1.
    tg.frames(5);
    EXPECT_EQ(probe().c, 1) << "a held Submit presses once";
    tg->devices().release("<Keyboard>/enter");
    tg.frames(1);
    // Letting go also ends the claim on the key, leaving the next press free to be judged afresh.
    EXPECT_FALSE(tg->devices().consumed("<Keyboard>/enter"));

    // A stick pushed well over counts as one step left, from "right" to "mid". It is centred again
    // on the next frame, before a held direction could repeat.
    tg->devices().set("<Gamepad>/leftStick/x", -0.9f);
    tg.frames(1);
    tg->devices().set("<Gamepad>/leftStick/x", 0);
    tg.frames(1);
    EXPECT_EQ(selected(), tg.byId("mid"));
    rs::test::key(tg, "<Gamepad>/buttonSouth");
    EXPECT_EQ(probe().b, 1);
    // Neither "left", though it was selected at the start, nor "locked" was ever pressed.
    EXPECT_EQ(probe().a, 0);
}

TEST_F(Menu, NavigationSkipsButtonsOffTheCanvas) {
    // A page slid off to the right: its button is pressable but out of sight.
    ASSERT_NO_FATAL_FAILURE(load(true, R"(,{"id":"far","parent":"#menu","position":[2400,0],"components":[{"type":"UiRect","size":[200,100]},
        {"type":"Image"},{"type":"Button","onClick":["#probe/ClickProbe.a"]}]})"));
    // "far" is centred at x 960 + 2400 = 3360, well beyond the 1920 wide canvas. Two steps reach
    // "right"; the third would go to "far" if buttons out of sight counted.
    rs::test::key(tg, "<Keyboard>/rightArrow");
    rs::test::key(tg, "<Keyboard>/rightArrow");
    rs::test::key(tg, "<Keyboard>/rightArrow");
    EXPECT_NE(selected(), tg.byId("far"));
    // At offset 500 the button is centred on x 1460 and spans 1360 to 1560, just right of "right",
    // which is still selected. One more step therefore reaches it.
    tg.byId("far")->transform().setLocalPosition({500, 0, 0});  // slides into view
    rs::test::key(tg, "<Keyboard>/rightArrow");
    EXPECT_EQ(selected(), tg.byId("far"));
}

TEST_F(Menu, AHeldArrowRepeatsAfterAPause) {
    ASSERT_NO_FATAL_FAILURE(load(true, R"(,{"id":"menu2","components":[{"type":"Canvas","navigable":true,"order":1}],"children":[
        {"id":"r0","position":[-600,300],"components":[{"type":"UiRect","size":[100,60]},{"type":"Button"}]},
        {"id":"r1","position":[-400,300],"components":[{"type":"UiRect","size":[100,60]},{"type":"Button"}]},
        {"id":"r2","position":[-200,300],"components":[{"type":"UiRect","size":[100,60]},{"type":"Button"}]},
        {"id":"r3","position":[0,300],"components":[{"type":"UiRect","size":[100,60]},{"type":"Button"}]}]})"));
    // "menu2" names no first selection, yet its first button is chosen; the "#left" of the lower
    // canvas does not apply while this one is in charge.
    EXPECT_EQ(selected(), tg.byId("r0")) << "the higher navigable canvas is in charge";
    tg->devices().press("<Keyboard>/rightArrow");
    tg.frames(1);
    EXPECT_EQ(selected(), tg.byId("r1"));
    // The first step came with the press itself. At about 0.3 s of holding there must be no second
    // one.
    tg.seconds(0.3);
    EXPECT_EQ(selected(), tg.byId("r1")) << "no repeat before the pause";
    // By about 0.6 s at least two repeats have moved the selection from r1 to r3. As r3 ends the
    // row, further repeats would not change the result.
    tg.seconds(0.3);
    EXPECT_EQ(selected(), tg.byId("r3")) << "then steady repeats";
}

TEST_F(Menu, ArrowsAndSubmitDoNothingOutsideANavigableCanvas) {
    ASSERT_NO_FATAL_FAILURE(load(false));
    // The canvas does name "#left" as its first selection, but that has no effect while it is not
    // navigable.
    EXPECT_EQ(selected(), nullptr);
    for (const char* k : {"<Keyboard>/rightArrow", "<Gamepad>/dpad/left"}) rs::test::key(tg, k);
    EXPECT_EQ(selected(), nullptr);
    tg->devices().press("<Keyboard>/enter");
    tg->devices().press("<Gamepad>/buttonSouth");
    // Both keys are still down when `consumed` is read, so the check covers the very frame in
    // which play would see them.
    tg.frames(1);
    EXPECT_FALSE(tg->devices().consumed("<Keyboard>/enter"));
    EXPECT_FALSE(tg->devices().consumed("<Gamepad>/buttonSouth")) << "the south button stays play's jump";
    EXPECT_EQ(probe().a + probe().b + probe().c, 0);
}

TEST_F(Menu, APauseMenuTakesNavigationOnlyWhileShown) {
    // The level's HUD is not navigable; its pause menu is, while it is shown.
    ASSERT_NO_FATAL_FAILURE(load(false, R"(,{"id":"pause","active":false,"components":[{"type":"Canvas","navigable":true,"order":10}],"children":[
        {"id":"resume","components":[{"type":"UiRect","size":[300,100]},{"type":"Button","onClick":["#probe/ClickProbe.a"]}]}]})"));
    // The pause canvas is loaded inactive, so Enter finds nothing to submit to.
    rs::test::key(tg, "<Keyboard>/enter");
    EXPECT_EQ(probe().a, 0);
    tg.byId("pause")->setActive(true);
    // The selection follows the canvases as frames run, so a frame must pass after showing or
    // hiding the menu before it is read.
    tg.frames(1);
    EXPECT_EQ(selected(), tg.byId("resume"));
    rs::test::key(tg, "<Keyboard>/enter");
    EXPECT_EQ(probe().a, 1);
    tg.byId("pause")->setActive(false);
    tg.frames(1);
    EXPECT_EQ(selected(), nullptr);
    // With the menu hidden again, the south button must go back to play and not stay claimed.
    tg->devices().press("<Gamepad>/buttonSouth");
    tg.frames(1);
    EXPECT_FALSE(tg->devices().consumed("<Gamepad>/buttonSouth"));
}

TEST(ButtonBindings, ABadBindingRefusesTheSceneNamingFileEntityAndField) {
    // One case for each way a binding can fail: unknown entity, unknown operation on a named type,
    // missing component, unknown operation with no type given, and a missing "#". The [0] is the
    // binding's index in onClick.
    struct Case {
        const char* binding;
        const char* message;
    } cases[] = {
        {"#nobody/ClickProbe.a", "entity 'b1': Button.onClick[0]: \"#nobody/ClickProbe.a\": no entity 'nobody'"},
        {"#probe/ClickProbe.zz", "Button.onClick[0]: \"#probe/ClickProbe.zz\": ClickProbe has no operation \"zz\""},
        {"#probe/Text.a", "Button.onClick[0]: \"#probe/Text.a\": entity 'probe' has no Text"},
        {"#probe.zz", "Button.onClick[0]: \"#probe.zz\": entity 'probe' has no operation \"zz\""},
        {"probe.a", "Button.onClick[0]: expected \"#entity/Type.operation\""},
    };
    for (const Case& c : cases) {
        // Each case gets a new game, so a refused scene leaves nothing behind for the next.
        TestGame tg(rs::test::registerClickProbe);
        std::string err;
        EXPECT_FALSE(tg.load(std::string(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
          {"id":"b1","components":[{"type":"Button","onClick":[")") + c.binding + R"("]}]}]})",
                             &err))
            << c.binding;
        // File name and message are looked for separately, which leaves the text between them
        // free.
        EXPECT_NE(err.find("fixture.json: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(ButtonBindings, AnIdInsideATemplateResolvesInsideThatTemplateFirst) {
    // Two copies of one template, each with a button bound to "#probe": each calls its own.
    TestGame tmp(rs::test::registerClickProbe, "");
    // This first game serves just for its temporary folder; the second one below loads its assets
    // from there.
    const std::string assets = tmp.tempDir() + "/assets";
    // An ofstream does not create missing folders, so the path has to exist before the template is
    // written.
    std::filesystem::create_directories(assets + "/templates");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the second game reads it.
    std::ofstream(assets + "/templates/panel.json") << R"({"id":"panel","children":[
        {"id":"probe","components":[{"type":"ClickProbe"}]},
        {"id":"b","components":[{"type":"Button","onClick":["#probe/ClickProbe.a"]}]}]})";
    TestGame tg(rs::test::registerClickProbe, assets);
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
        {"id":"p1","template":"@panel"},{"id":"p2","template":"@panel"}]})",
                        &err))
        << err;
    // Three entities answer to "probe": one in the scene and one in each copy. Clicking in the
    // second copy catches a lookup that would settle for the first match.
    tg.get<Button>("p2.b")->click();
    EXPECT_EQ(tg.get<ClickProbe>("p2.probe")->a, 1);
    EXPECT_EQ(tg.get<ClickProbe>("p1.probe")->a, 0);
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 0);
}

TEST(ButtonBindings, APressCallsTheStoredTargetAndReportsOneThatIsGone) {
    TestGame tg(rs::test::registerClickProbe);
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
      {"id":"other","components":[{"type":"ClickProbe"}]},
      {"id":"b1","components":[{"type":"Button","onClick":["#probe/ClickProbe.a","#other.b"]}]}]})"));
    // Renaming nothing and moving nothing: the press does not look the id up again.
    tg.get<Button>("b1")->click();
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 1);
    EXPECT_EQ(tg.get<ClickProbe>("other")->b, 1);
    tg->destroy(tg.byId("other"));
    // The frame lets the destruction take effect before the next press.
    tg.frames(1);
    tg.get<Button>("b1")->click();
    // The lost target costs just its own binding; the one for "probe" still runs and brings the
    // count to 2.
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 2);
    // Exactly one error: the first press, with both targets alive, must have logged none. Fatal,
    // because the entry is read next.
    ASSERT_EQ(tg->log().errors().size(), 1u);
    EXPECT_NE(tg->log().errors()[0].find("button 'b1': binding \"#other.b\": its target is gone"), std::string::npos)
        << tg->log().errors()[0];
}

TEST(ButtonBindings, AReplayClickReachesTheButtonByName) {
    // The runner's "click #id" calls the operation named "click" of the entity.
    TestGame tg(rs::test::registerClickProbe);
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
      {"id":"playbutton","components":[{"type":"Button","onClick":["#probe/ClickProbe.b"]}]}]})"));
    // Goes through the operation's name and not the C++ method, and must report that the name was
    // found.
    ASSERT_TRUE(invokeOperation(*tg.get<Button>("playbutton"), "click"));
    EXPECT_EQ(tg.get<ClickProbe>("probe")->b, 1);
    // The press also leaves a trace line under the entity's id, in the same "click #id" form.
    const auto& lines = tg->trace().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("click #playbutton") != std::string::npos; }));
}

}  // namespace
