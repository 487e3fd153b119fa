// The typed wrapper around the game's input actions: lookups at construction,
// the views, callbacks, schemes, conveniences, and a document that lacks a name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputActionsDocument.h"
#include "platform/input/InputSystem.h"
#include "player/CatControl.h"
#include "player/playeraction1.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Reads the game's real input document whole. If it cannot be opened the text is empty, and the
// edits made with replaced() then report what they did not find.
std::string gameDocumentText() {
    std::ifstream in(RS_SOURCE_DIR "/assets/input/playeraction1.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Changes the first occurrence and no more, so a text that appears twice needs two calls. When
// `from` is missing the test is marked as failed and the text comes back unchanged.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Writes each callback down as a line of text, so a single comparison checks the order, the phase
// and the value together.
struct Recorder : playeraction1::IPlayerActions {
    std::vector<std::string> calls;
    static const char* phase(const CallbackContext& c) {
        return c.started() ? "started" : c.performed() ? "performed" : c.canceled() ? "canceled" : "?";
    }
    void OnMove(const CallbackContext& c) override {
        // The value is read during the callback and cut to a whole number, so full left is logged
        // as -1 and a release as 0.
        calls.push_back(std::string("move ") + phase(c) + " " + std::to_string(int(c.ReadValueFloat())));
    }
    void OnJump(const CallbackContext& c) override { calls.push_back(std::string("jump ") + phase(c)); }
};

}  // namespace

TEST(playeraction1, ConstructionFindsEveryMapAndAction) {
    TestGame tg;
    playeraction1 pa(inputSystem(tg.game()));
    ASSERT_TRUE(pa.valid()) << pa.error();
    EXPECT_EQ(pa.Player.Get()->name(), "Player");
    EXPECT_EQ(pa.Player.Move->name(), "Move");
    EXPECT_EQ(pa.Player.jump->name(), "jump");
    for (InputAction* a : {pa.UI.Navigate, pa.UI.Submit, pa.UI.Cancel, pa.UI.Point, pa.UI.Click, pa.UI.ScrollWheel,
                           pa.UI.MiddleClick, pa.UI.RightClick, pa.UI.TrackedDevicePosition,
                           pa.UI.TrackedDeviceOrientation})
        ASSERT_NE(a, nullptr);
    EXPECT_EQ(pa.Newactionmap.Newaction->name(), "New action");

    // A new wrapper starts with its maps switched off; without Enable() its actions would not be
    // listening.
    EXPECT_FALSE(pa.Player.enabled());
    pa.Enable();
    EXPECT_TRUE(pa.Player.enabled());
    EXPECT_TRUE(pa.UI.enabled());
    EXPECT_TRUE(pa.Newactionmap.enabled());
    pa.Player.Disable();
    EXPECT_FALSE(pa.Player.enabled());
    EXPECT_TRUE(pa.UI.enabled()) << "a map view switches only its own map";

    // The table keeps the pointers from the first round of calls, which lets the last check
    // compare a second call with the first.
    struct Scheme {
        const InputControlScheme* scheme;
        const char* name;
    } schemes[] = {{pa.KeyboardMouseScheme(), "Keyboard&Mouse"},
                   {pa.GamepadScheme(), "Gamepad"},
                   {pa.TouchScheme(), "Touch"},
                   {pa.JoystickScheme(), "Joystick"},
                   {pa.XRScheme(), "XR"}};
    for (const Scheme& s : schemes) {
        ASSERT_NE(s.scheme, nullptr) << s.name;
        EXPECT_EQ(s.scheme->name, s.name);
    }
    EXPECT_EQ(pa.GamepadScheme(), schemes[1].scheme) << "asked again, the same scheme";
}

// Each case renames one map or action in the game's document and expects the wrapper to name what
// is missing. One failed lookup must empty all the views, including those whose names are still
// there.
TEST(playeraction1, AMissingNameFailsConstructionAndLeavesEveryViewEmpty) {
    const std::string text = gameDocumentText();
    struct Case {
        std::string from, to, message;
    } cases[] = {
        {R"("name": "jump")", R"("name": "Jump")", "no action \"jump\" in map \"Player\""},
        {R"("name": "Move")", R"("name": "Steer")", "no action \"Move\" in map \"Player\""},
        {R"("name": "UI")", R"("name": "Menus")", "no action map \"UI\""},
        {R"("name": "New action")", R"("name": "Unused")", "no action \"New action\" in map \"New action map\""},
    };
    for (const Case& c : cases) {
        // Bindings name their action too: rename those alongside, so only the lookup fails.
        std::string doc = replaced(text, c.from, c.to);
        // Cuts the bare name out of the pattern. The name starts at index 9, after "name": and its
        // opening quote, and the 10 also takes off the closing quote: for "name": "jump", 14
        // characters long, that leaves 4, jump.
        const std::string oldAction = c.from.substr(9, c.from.size() - 10), newAction = c.to.substr(9, c.to.size() - 10);
        // Renames until no old reference is left, which ends because the search is case-sensitive
        // and the new name differs from the old. The 12 counts the 11 characters before the name
        // and the closing quote after it.
        for (size_t at; (at = doc.find("\"action\": \"" + oldAction + "\"")) != std::string::npos;)
            doc.replace(at, oldAction.size() + 12, "\"action\": \"" + newAction + "\"");
        InputActionsDocument parsed;
        std::string err;
        // The edited document must still parse, which places the failure in the wrapper's lookups
        // and not in the reader.
        ASSERT_TRUE(parseInputActions(doc, "edited.json", parsed, &err)) << err;

        playeraction1 pa(parsed, nullptr);
        EXPECT_FALSE(pa.valid());
        EXPECT_NE(pa.error().find(c.message), std::string::npos) << pa.error();
        // Move is empty even in the case where just jump was renamed: the wrapper is filled
        // completely or not at all.
        EXPECT_EQ(pa.Player.Move, nullptr);
        EXPECT_EQ(pa.Player.jump, nullptr);
        EXPECT_EQ(pa.UI.Submit, nullptr);
        EXPECT_EQ(pa.GamepadScheme(), nullptr);
        pa.Enable();  // harmless on an empty wrapper
        EXPECT_EQ(pa.begin(), pa.end());
    }
}

TEST(playeraction1, ABallWithoutItsActionsStaysInTheGameWithoutInput) {
    // A game whose document lacks "jump": the ball is built, logs why, and ignores the keys.
    namespace fs = std::filesystem;
    // This game only lends its temporary directory for the edited assets. It is declared before
    // the second game and so destroyed after it, which keeps the files in place while that game
    // lives.
    TestGame probe;
    const fs::path assets = fs::path(probe.tempDir()) / "assets";
    fs::create_directories(assets / "input");
    fs::copy(RS_SOURCE_DIR "/assets/settings.json", assets / "settings.json");
    fs::copy(RS_SOURCE_DIR "/assets/sounds", assets / "sounds", fs::copy_options::recursive);
    std::string doc = replaced(gameDocumentText(), R"("name": "jump")", R"("name": "hop")");
    doc = replaced(doc, R"("action": "jump")", R"("action": "hop")");
    // The second call is needed because replaced() changes one occurrence at a time and two
    // bindings refer to jump. It would fail the test if there were fewer than two.
    doc = replaced(doc, R"("action": "jump")", R"("action": "hop")");
    // The stream is a temporary, closed at the end of this statement, so the document is complete
    // on disk before the game below reads it.
    std::ofstream(assets / "input" / "playeraction1.json") << doc;

    TestGame tg({}, assets.string());
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "ball", "tag": "p", "position": [0, 0.5], "components": [{"type": "CatControl"}]}]})", &err))
        << err;
    // Has to stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(tg->log().errors().empty());
    const std::string& message = tg->log().errors().front();
    EXPECT_NE(message.find("ball"), std::string::npos) << message;
    EXPECT_NE(message.find("no action \"jump\" in map \"Player\""), std::string::npos) << message;
    auto* cat = tg.get<CatControl>("ball");
    EXPECT_EQ(cat->playaction1scritp, nullptr);
    tg->devices().press("<Keyboard>/rightArrow");
    tg->devices().press("<Keyboard>/space");
    tg.frames(10);
    EXPECT_EQ(cat->dirX, 0);
    // No sound was started either, so the space key did not set off a jump.
    EXPECT_TRUE(tg.backend().oneShots.empty());
}

TEST(playeraction1, SetCallbacksSubscribesOneTargetAtATime) {
    TestGame tg;
    playeraction1 pa(inputSystem(tg.game()));
    pa.Enable();
    Recorder first, second;
    pa.Player.SetCallbacks(&first);
    tg->devices().press("<Keyboard>/leftArrow");
    tg->devices().press("<Keyboard>/space");
    // Both presses are handled in this one frame, and the log shows the move's callbacks before
    // the jump's.
    tg.frames(1);
    tg->devices().releaseAll();
    tg.frames(1);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"move started -1", "move performed -1", "jump performed",
                                                      "move canceled 0", "jump canceled"}));

    // Setting a new target drops the old one, so the first recorder must stay at its five calls
    // while the second logs the gamepad's move.
    pa.Player.SetCallbacks(&second);
    tg->devices().press("<Gamepad>/dpad/right");
    tg.frames(1);
    EXPECT_EQ(first.calls.size(), 5u) << "the previous target hears nothing more";
    EXPECT_EQ(second.calls, (std::vector<std::string>{"move started 1", "move performed 1"}));

    // Null unsubscribes without a new target. The release below would otherwise add a cancel to
    // the second recorder's two calls.
    pa.Player.SetCallbacks(nullptr);
    tg->devices().releaseAll();
    tg.frames(1);
    EXPECT_EQ(second.calls.size(), 2u);
}

TEST(playeraction1, PassThroughConveniencesReachTheAsset) {
    TestGame tg;
    playeraction1 pa(inputSystem(tg.game()));
    // Made from the same game, yet with its own action objects, which is why the first wrapper
    // does not contain this one's jump.
    playeraction1 another(inputSystem(tg.game()));
    EXPECT_TRUE(pa.Contains(pa.Player.jump));
    EXPECT_FALSE(pa.Contains(another.Player.jump)) << "each wrapper owns its own asset";
    EXPECT_EQ(pa.FindAction("jump"), pa.Player.jump);
    // A name can be given alone or as map/action. An unknown one yields null, or an exception when
    // the second argument asks for it.
    EXPECT_EQ(pa.FindAction("UI/Submit"), pa.UI.Submit);
    EXPECT_EQ(pa.FindAction("nothing"), nullptr);
    EXPECT_THROW(pa.FindAction("nothing", true), std::invalid_argument);
    // Iterating runs over the actions of all maps: 2 in Player, 10 in UI and 1 in the new action
    // map make 13.
    EXPECT_EQ(std::distance(pa.begin(), pa.end()), 13);
    EXPECT_EQ(pa.controlSchemes().size(), 5u);

    InputBinding mask;
    mask.path = "<Keyboard>/space";
    InputAction* found = nullptr;
    const int index = pa.FindBinding(mask, found);
    EXPECT_EQ(found, pa.Player.jump);
    // Checked before the index is turned into an unsigned one, where a negative value would become
    // huge.
    ASSERT_GE(index, 0);
    EXPECT_EQ(pa.bindings()[size_t(index)]->path, "<Keyboard>/space");

    // Only the gamepad's jump binding takes part under its group.
    pa.Enable();
    // The mask has to be given a value before its group can be set through the arrow on the next
    // line.
    pa.bindingMask() = InputBinding{};
    pa.bindingMask()->groups = "Gamepad";
    int jumps = 0;
    pa.Player.jump->performed += [&](const CallbackContext&) { ++jumps; };
    tg->devices().press("<Keyboard>/space");
    tg.frames(1);
    // The key is bound to jump, as the lookup above showed, but its binding is outside the group,
    // so nothing is counted.
    EXPECT_EQ(jumps, 0);
    tg->devices().press("<Gamepad>/buttonSouth");
    tg.frames(1);
    EXPECT_EQ(jumps, 1);

    // Disposing empties the views as a failed construction does. The release, the frame and the
    // Enable() after it must all pass quietly on the empty wrapper.
    pa.Dispose();
    EXPECT_FALSE(pa.valid());
    EXPECT_EQ(pa.Player.jump, nullptr);
    tg->devices().releaseAll();
    tg.frames(1);  // nothing left to evaluate
    pa.Enable();
}
