// The on-screen left, right and jump buttons: presses by mouse and fingers
// hold their controls, and a level scene that includes the template plays
// the ball with them.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Frame.h"
#include "platform/services/PlayerSettings.h"
#include "platform/ui/TouchControl.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Centres of the template's buttons on the 1920x1080 canvas.
constexpr Vec2 kLeft{150, 150}, kRight{410, 150}, kJump{1750, 170}, kNowhere{960, 700};

// Only sets the device values; the buttons react when the next frame runs, so callers follow this
// with tg.frames.
void pointer(TestGame& tg, Vec2 at, bool down) {
    tg->devices().set("<Pointer>/x", at.x);
    tg->devices().set("<Pointer>/y", at.y);
    tg->devices().set("<Pointer>/press", down ? 1 : 0);
}

// Each slot is a separate finger with paths of its own, such as <Touch>/1/press, so moving or
// lifting one leaves the others alone.
void finger(TestGame& tg, int slot, Vec2 at, bool down) {
    const std::string base = "<Touch>/" + std::to_string(slot) + "/";
    tg->devices().set(base + "x", at.x);
    tg->devices().set(base + "y", at.y);
    tg->devices().set(base + "press", down ? 1 : 0);
}

struct Controls : ::testing::Test {
    TestGame tg;
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"touch","template":"@touchcontrols"}]})", &err)) << err;
        tg->system<PlayerSettings>()->setTouchControls(1);  // shown for the mouse as well as for fingers
        // Gives the buttons a frame to take up the setting before a test presses them.
        tg.frames(1);
    }
    // Reads the control the game itself reads, not the button's own state: 1 while held and 0
    // otherwise.
    float held(const char* control) { return tg->devices().value(control); }
};

}  // namespace

TEST_F(Controls, APressHoldsItsControlUntilReleasedOrMovedOff) {
    struct Case {
        Vec2 at;
        const char* control;
    } cases[] = {{kLeft, "left"}, {kRight, "right"}, {kJump, "jump"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        pointer(tg, c.at, true);
        tg.frames(1);
        EXPECT_EQ(held(c.control), 1);
        // A control that only pulsed on the press would have dropped back by now.
        tg.frames(5);
        EXPECT_EQ(held(c.control), 1) << "held, not clicked";
        pointer(tg, c.at, false);
        tg.frames(1);
        EXPECT_EQ(held(c.control), 0);
        pointer(tg, c.at, true);
        tg.frames(1);
        pointer(tg, kNowhere, true);  // the finger slides off the button
        tg.frames(1);
        EXPECT_EQ(held(c.control), 0);
        // Lifts the pointer before the next case, which would otherwise begin with a press already
        // under way.
        pointer(tg, kNowhere, false);
        tg.frames(1);
    }
    pointer(tg, kNowhere, true);
    tg.frames(1);
    for (const char* c : {"left", "right", "jump"}) EXPECT_EQ(held(c), 0) << "a press beside the buttons holds nothing";
}

// Each finger must be matched to its own button, and lifting one must not let go of the other's
// control.
TEST_F(Controls, TwoFingersHoldRightAndJumpTogether) {
    finger(tg, 0, kRight, true);
    finger(tg, 1, kJump, true);
    tg.frames(1);
    EXPECT_EQ(held("right"), 1);
    EXPECT_EQ(held("jump"), 1);
    EXPECT_TRUE(tg.get<TouchControl>("touch.jump")->held());
    finger(tg, 1, kJump, false);
    tg.frames(1);
    EXPECT_EQ(held("right"), 1);
    EXPECT_EQ(held("jump"), 0);
    // The mouse and a finger on the same button: it stays held until both let go.
    pointer(tg, kRight, true);
    tg.frames(1);
    // Finger 0 has been on the right button since the start, so for one frame both it and the
    // mouse held the control; only the mouse is left now.
    finger(tg, 0, kRight, false);
    tg.frames(1);
    EXPECT_EQ(held("right"), 1);
    pointer(tg, kRight, false);
    tg.frames(1);
    EXPECT_EQ(held("right"), 0);
}

TEST_F(Controls, HidingTheButtonsLetsGoAndAReplaysOwnPressesStand) {
    pointer(tg, kLeft, true);
    tg.frames(1);
    ASSERT_EQ(held("left"), 1);
    // The pointer is still down here. A hidden button has to release its control on the way out,
    // or "left" would stay held with no button to let it go.
    tg.byId("touch")->setActive(false);  // a pause menu or a scene change
    tg.frames(1);
    EXPECT_EQ(held("left"), 0);
    // The release comes before the buttons return, so the last part starts with nothing pressing
    // them.
    pointer(tg, kLeft, false);
    tg.byId("touch")->setActive(true);
    tg.frames(1);
    // A replay holds "jump" itself while no finger is on the button.
    tg->devices().press("jump");
    // With no press of its own the button must leave the control alone; writing 0 each idle frame
    // would cancel the replay's hold.
    tg.frames(3);
    EXPECT_EQ(held("jump"), 1);
}

TEST_F(Controls, TheButtonsAreDrawnOnTheCanvasAndLightUpWhileHeld) {
    DrawList list;
    collectFrame(tg.game(), list);
    int pads = 0;
    Color idle;
    for (const DrawCommand& c : list.commands())
        if (c.shape == ShapeKind::RoundedBox) {
            ++pads;
            EXPECT_EQ(c.space, Space::Screen);
            // Ends up as the colour of the last pad drawn, which serves below as the look of a pad
            // at rest.
            idle = c.color;
        }
    EXPECT_EQ(pads, 3);
    pointer(tg, kJump, true);
    tg.frames(1);
    collectFrame(tg.game(), list);
    const TouchControl* jump = tg.get<TouchControl>("touch.jump");
    for (const DrawCommand& c : list.commands())
        if (c.source == jump && c.shape == ShapeKind::RoundedBox) {
            EXPECT_NE(c.color, idle);
            // Screen commands are placed in canvas units, so the position can be compared with the
            // button's centre directly.
            EXPECT_NEAR(c.position.x, kJump.x, 1);
            EXPECT_NEAR(c.position.y, kJump.y, 1);
        }
}

// On the desktop nobody wants the buttons over the play field until a finger shows they are needed.
TEST(TouchShown, AutomaticWaitsForAFingerOnKeepsThemAndOffNeverShowsThem) {
    // The first flag is whether the mouse alone can hold a button, the second whether a finger
    // can, and the last whether the buttons are drawn once that finger has been lifted.
    struct Case {
        int setting;  // the player's "on-screen buttons": 0 automatic, 1 on, 2 off
        bool mouseHolds, fingerHolds, shownAfterFinger;
    } cases[] = {{0, false, true, true}, {1, true, true, true}, {2, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        TestGame tg;
        std::string err;
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"touch","template":"@touchcontrols"}]})", &err)) << err;
        tg->system<PlayerSettings>()->setTouchControls(c.setting);
        tg.frames(1);
        // Collects a new frame on each call, so the count is of what is shown at that moment; each
        // button has one rounded box.
        auto drawn = [&] {
            DrawList list;
            collectFrame(tg.game(), list);
            return std::count_if(list.commands().begin(), list.commands().end(),
                                 [](const DrawCommand& d) { return d.shape == ShapeKind::RoundedBox; });
        };
        // Before any touch only the "on" setting draws them, so automatic and off look alike at
        // this point.
        EXPECT_EQ(drawn(), c.setting == 1 ? 3 : 0);
        pointer(tg, kRight, true);
        tg.frames(1);
        EXPECT_EQ(tg->devices().value("right"), c.mouseHolds ? 1 : 0) << "the mouse";
        pointer(tg, kRight, false);
        finger(tg, 0, kJump, true);
        // In automatic mode nothing was drawn until now, yet this first touch must already count:
        // it brings the buttons up and holds jump within the same frame.
        tg.frames(1);
        EXPECT_EQ(tg->devices().value("jump"), c.fingerHolds ? 1 : 0) << "a finger";
        finger(tg, 0, kJump, false);
        tg.frames(1);
        EXPECT_EQ(drawn(), c.shownAfterFinger ? 3 : 0) << "after a touch";
    }
}

TEST(TouchShown, AButtonLightsWhileItsControlIsHeldByAnything) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"touch","template":"@touchcontrols"}]})", &err)) << err;
    tg->system<PlayerSettings>()->setTouchControls(1);
    tg.frames(1);
    const TouchControl* jump = tg.get<TouchControl>("touch.jump");
    // Returns a copy, because the list the command lives in ends with the call. If the pad is not
    // drawn the result is a default command, which the colour checks below would then show.
    auto pad = [&] {
        DrawList list;
        collectFrame(tg.game(), list);
        for (const DrawCommand& c : list.commands())
            if (c.source == jump && c.shape == ShapeKind::RoundedBox) return c;
        return DrawCommand{};
    };
    const DrawCommand idle = pad();
    tg->devices().press("jump");  // held by a replay, with no finger on it
    tg.frames(1);
    const DrawCommand lit = pad();
    // The lit look follows the value of the control, not a press on the button, so a player
    // watching a replay sees which buttons it uses.
    EXPECT_EQ(lit.color, jump->pressedColor);
    EXPECT_NE(lit.color, idle.color);
    EXPECT_GT(lit.size.x, idle.size.x) << "and stands out a little";
}

TEST(TouchPlay, TheOnScreenButtonsRollAndJumpTheBall) {
    TestGame tg;
    std::string err;
    // The macro is a string literal that joins with the path after it at compile time.
    ASSERT_TRUE(tg.loadFile(RS_FIXTURES "/render/ball-scene.json", &err)) << err;
    tg->system<PlayerSettings>()->setTouchControls(1);
    tg.seconds(0.5);  // settle on the ground
    // Kept as a copy, so it still holds the old place once the ball has moved.
    const Vec3 start = tg.byId("ball")->transform().position();
    pointer(tg, kRight, true);
    tg.seconds(1);
    pointer(tg, kRight, false);
    const Vec3 rolled = tg.byId("ball")->transform().position();
    EXPECT_GT(rolled.x, start.x + 0.5f) << "held right rolls the ball right";

    pointer(tg, kLeft, true);
    // Longer than the roll to the right, since the ball must first lose that speed before it can
    // get back past the point where it was released.
    tg.seconds(1.5);
    pointer(tg, kLeft, false);
    EXPECT_LT(tg.byId("ball")->transform().position().x, rolled.x - 0.5f);

    // Lets the ball come to rest, so that the height read next is that of the ground and not of a
    // bounce.
    tg.seconds(0.5);
    const float ground = tg.byId("ball")->transform().position().y;
    finger(tg, 0, kJump, true);
    float top = ground;
    // Keeps the highest point over 30 frames, because by the end the ball may already be falling
    // or back on the ground.
    for (int i = 0; i < 30; ++i) {
        tg.frames(1);
        top = std::max(top, tg.byId("ball")->transform().position().y);
    }
    finger(tg, 0, kJump, false);
    EXPECT_GT(top, ground + 0.3f) << "a tap on jump makes the ball jump";
}
