// The player's controls beside the game's input actions: the default keys and
// stick rolling and jumping the ball, taps shorter than a frame, choices kept
// in the progress store (refused when they clash, reset, kept across a
// restart), and what a bad store value comes to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/BindableControls.h"
#include "platform/input/PlayerBindings.h"
#include "platform/input/Replay.h"
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "platform/services/PlayerSettings.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

constexpr double kStep = 0.02;  // one frame, one physics step

// The character ball on flat ground, and the on-screen controls over it.
const char* kBallScene = R"({"entities": [
  {"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-50, 0], [50, 0]]}]},
  {"id": "ball", "template": "@ball", "position": [0, 0.5], "overrides": {"#/RigidBody": {"freezeRotation": true}}},
  {"id": "touch", "template": "@touchcontrols"}]})";

struct Ball {
    TestGame tg;
    CatControl* cat = nullptr;
    RigidBody* rb = nullptr;
    int jumps = 0;

    explicit Ball(const std::string& storePath = ":memory:") : tg({}, RS_SOURCE_DIR "/assets", storePath) {
        std::string err;
        EXPECT_TRUE(tg.load(kBallScene, &err)) << err;
        cat = tg.get<CatControl>("ball");
        rb = tg.get<RigidBody>("ball");
        step(10);  // started and settled
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            tg.frames(1, kStep);
            if (rb && rb->lastStepForce().y > 1000) ++jumps;
        }
    }
    PlayerBindings& bindings() { return *tg->system<PlayerBindings>(); }
    size_t slot(const char* key) { return size_t(bindings().slotIndex(key)); }
    // Pressed for a few frames and let go; whether the ball jumped meanwhile.
    bool jumpsOn(const std::string& control) {
        const int before = jumps;
        tg->devices().press(control);
        step(3);
        tg->devices().release(control);
        step(60);  // down again
        return jumps > before;
    }
};

}  // namespace

TEST(PlayerControls, TheDefaultsRollAndJumpBesideTheDocumentsControls) {
    struct Case {
        std::string control;
        float value;
        float dirX;  // what the ball reads from "Move"
    } cases[] = {
        {"<Keyboard>/a", 1, -1},
        {"<Keyboard>/d", 1, 1},
        {"<Keyboard>/leftArrow", 1, -1},  // the document's own, as before
        {"<Gamepad>/dpad/right", 1, 1},
        {"<Gamepad>/leftStick/left", 1, -1},  // as the window writes a stick: its directions too
        {"<Gamepad>/leftStick/x", 0.6f, 0.6f},  // as a replay may: the axis alone, as far as it is tilted
        {"<Gamepad>/leftStick/x", -1, -1},
        {"<Keyboard>/p", 1, 0},
    };
    Ball b;
    for (const Case& c : cases) {
        b.tg->devices().set(c.control, c.value);
        b.step(2);
        EXPECT_FLOAT_EQ(b.cat->dirX, c.dirX) << c.control << " " << c.value;
        b.tg->devices().releaseAll();
        b.step(2);
    }
    for (const char* jump : {"<Keyboard>/space", "<Gamepad>/buttonSouth"}) EXPECT_TRUE(b.jumpsOn(jump)) << jump;
    EXPECT_FALSE(b.jumpsOn("<Keyboard>/w"));
}

TEST(PlayerControls, ATapInsideOneFrameIsAPress) {
    // Pressed and let go between two frames: the next frame sees it down.
    struct Case {
        std::vector<std::pair<std::string, float>> down;  // what the press writes
        std::string released;
    } cases[] = {
        {{{"<Keyboard>/space", 1}}, "<Keyboard>/space"},
        {{{"<Gamepad>/buttonSouth", 1}}, "<Gamepad>/buttonSouth"},
        {{{"jump", 1}}, "jump"},
        // The on-screen jump button (bottom right), by the mouse (with the buttons switched on in
        // the settings) and by a finger (which shows them).
        {{{"<Pointer>/x", 1750}, {"<Pointer>/y", 170}, {"<Pointer>/press", 1}}, "<Pointer>/press"},
        {{{"<Touch>/0/x", 1750}, {"<Touch>/0/y", 170}, {"<Touch>/0/press", 1}}, "<Touch>/0/press"},
    };
    for (const Case& c : cases) {
        Ball b;
        b.tg->system<PlayerSettings>()->setTouchControls(1);
        b.step(1);
        for (const auto& [path, value] : c.down) b.tg->devices().set(path, value);
        b.tg->devices().release(c.released);
        b.step(1);
        EXPECT_EQ(b.jumps, 1) << c.released;
        b.step(60);
        EXPECT_EQ(b.jumps, 1) << c.released << ": one tap, one jump";
    }
    // From a replay: "down" and "up" due by the same frame, as a recording writes such a tap.
    Ball b;
    Replay r;
    std::string err;
    ASSERT_TRUE(r.parse("0.50 down <Keyboard>/space\n0.50 up <Keyboard>/space\n1.71 down <Keyboard>/d\n1.715 up <Keyboard>/d\n",
                        "tap.replay", &err))
        << err;
    const double start = b.tg->time().unscaledTime;
    float rolled = 0;
    while (b.tg->time().unscaledTime < start + 2) {
        r.apply(b.tg->time().unscaledTime - start, b.tg->devices(), {});
        b.step();
        rolled = std::max(rolled, b.cat->dirX);
    }
    EXPECT_EQ(b.jumps, 1);
    EXPECT_EQ(rolled, 1) << "a tap of D rolls for a step";
}

TEST(PlayerControls, AChosenControlActsForItsCommandAndTheDocumentsControlStays) {
    Ball b;
    PlayerBindings& pb = b.bindings();
    ASSERT_TRUE(pb.choose(b.slot("keyjump"), "<Keyboard>/w"));
    ASSERT_TRUE(pb.choose(b.slot("keyrollleft"), "<Keyboard>/q"));
    ASSERT_TRUE(pb.choose(b.slot("padjump"), "<Gamepad>/buttonWest"));
    EXPECT_EQ(b.tg.store().get("keyjump"), bindableCode("<Keyboard>/w"));
    EXPECT_EQ(b.tg.store().get("padjump"), bindableCode("<Gamepad>/buttonWest"));
    for (const char* jump : {"<Keyboard>/w", "<Keyboard>/space", "<Gamepad>/buttonWest", "<Gamepad>/buttonSouth"})
        EXPECT_TRUE(b.jumpsOn(jump)) << jump;
    struct Case {
        const char* key;
        float dirX;
    } rolls[] = {{"<Keyboard>/q", -1}, {"<Keyboard>/a", 0}, {"<Keyboard>/leftArrow", -1}, {"<Keyboard>/d", 1}};
    for (const Case& c : rolls) {
        b.tg->devices().press(c.key);
        b.step(2);
        EXPECT_EQ(b.cat->dirX, c.dirX) << c.key;
        b.tg->devices().release(c.key);
        b.step(2);
    }
    // Choosing the default again stores 0, as a store never written reads.
    ASSERT_TRUE(pb.choose(b.slot("keyjump"), "<Keyboard>/space"));
    EXPECT_EQ(b.tg.store().get("keyjump"), 0);
    EXPECT_FALSE(b.jumpsOn("<Keyboard>/w"));
}

TEST(PlayerControls, AClashingChoiceIsRefusedWithTheReason) {
    struct Case {
        const char* slot;
        const char* control;
        const char* refusal;  // empty: taken
    } cases[] = {
        {"keyrollleft", "<Keyboard>/d", "D already rolls right"},
        {"keyrollleft", "<Keyboard>/rightArrow", "\u2192 already rolls right"},
        {"keyrollleft", "<Keyboard>/leftArrow", ""},  // what it stands for anyway
        {"keyjump", "<Keyboard>/escape", "Escape already pauses"},
        {"keyjump", "<Keyboard>/p", "P already pauses"},
        {"keyjump", "<Keyboard>/enter", ""},  // the menus' Enter never reaches play
        {"keyjump", "<Keyboard>/upArrow", ""},
        {"keypause", "<Keyboard>/enter", "Enter already chooses in the menus"},  // pause acts in menus too
        {"keypause", "<Keyboard>/downArrow", "\u2193 already moves through the menus"},
        {"keypause", "<Keyboard>/escape", ""},
        {"padpause", "<Gamepad>/buttonEast", ""},  // going back is what pause does in a pause menu
        {"padpause", "<Gamepad>/buttonSouth", "A button already jumps"},
        {"padrollleft", "<Gamepad>/leftStick/right", "Left stick \u2192 already rolls right"},
        {"padjump", "<Gamepad>/start", "Start already pauses"},
        {"keyrollleft", "<Gamepad>/start", "Start is not a keyboard key"},
        {"padjump", "<Keyboard>/w", "W is not on the gamepad"},
        {"keyjump", "<Keyboard>/f11", "<Keyboard>/f11 cannot be chosen"},
    };
    for (const Case& c : cases) {
        Ball b;
        std::string why;
        const bool taken = b.bindings().choose(b.slot(c.slot), c.control, &why);
        EXPECT_EQ(why, c.refusal) << c.slot << " " << c.control;
        EXPECT_EQ(taken, why.empty());
        const int32_t kept = b.tg.store().get(c.slot);
        if (!taken) EXPECT_EQ(kept, 0) << "a refused choice leaves the store alone";
    }
}

TEST(PlayerControls, ResetPutsEveryDefaultBack) {
    Ball b;
    PlayerBindings& pb = b.bindings();
    ASSERT_TRUE(pb.choose(b.slot("keyrollleft"), "<Keyboard>/j"));
    ASSERT_TRUE(pb.choose(b.slot("keyrollright"), "<Keyboard>/l"));
    ASSERT_TRUE(pb.choose(b.slot("padpause"), "<Gamepad>/select"));
    pb.resetAll();
    for (const BindingSlot& s : pb.table().slots) {
        EXPECT_EQ(b.tg.store().get(s.key), 0) << s.key;
        EXPECT_EQ(pb.control(b.slot(s.key.c_str())), s.defaultControl) << s.key;
    }
    b.tg->devices().press("<Keyboard>/a");
    b.step(2);
    EXPECT_EQ(b.cat->dirX, -1);
    b.tg->devices().release("<Keyboard>/a");
    b.tg->devices().press("<Keyboard>/j");
    b.step(2);
    EXPECT_EQ(b.cat->dirX, 0);
}

TEST(PlayerControls, AChoiceSurvivesARestart) {
    TestGame scratch;
    const std::string store = scratch.tempDir() + "/progress.db";
    {
        Ball first(store);
        ASSERT_TRUE(first.bindings().choose(first.slot("keyjump"), "<Keyboard>/k"));
    }
    Ball again(store);
    EXPECT_EQ(again.bindings().control(again.slot("keyjump")), "<Keyboard>/k");
    EXPECT_TRUE(again.jumpsOn("<Keyboard>/k"));
}

TEST(PlayerControls, ABadStoreValueIsReportedAndLeavesTheDefaultOrAnEmptySlot) {
    Ball b;
    b.tg.store().set("keyjump", 9999);                                          // no control at all
    b.tg.store().set("padjump", bindableCode("<Keyboard>/w"));                  // not on the gamepad
    b.tg.store().set("keyrollright", bindableCode("<Keyboard>/a"));             // what roll left holds
    b.step();
    PlayerBindings& pb = b.bindings();
    EXPECT_EQ(pb.control(b.slot("keyjump")), "<Keyboard>/space");
    EXPECT_EQ(pb.control(b.slot("padjump")), "<Gamepad>/buttonSouth");
    EXPECT_EQ(pb.control(b.slot("keyrollright")), "") << "of two clashing choices the first stands";
    int warned = 0;
    for (const std::string& line : b.tg->trace().lines())
        if (line.find("warning") != std::string::npos && line.find("progress store") != std::string::npos) ++warned;
    EXPECT_EQ(warned, 3);
    b.step(30);
    int again = 0;
    for (const std::string& line : b.tg->trace().lines())
        if (line.find("warning") != std::string::npos && line.find("progress store") != std::string::npos) ++again;
    EXPECT_EQ(again, 3) << "each told once";
    b.tg->devices().press("<Keyboard>/a");
    b.step(2);
    EXPECT_EQ(b.cat->dirX, -1) << "A still rolls left";
}
