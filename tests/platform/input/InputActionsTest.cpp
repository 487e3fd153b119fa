// Input actions evaluated from the devices: the 1D-axis rule, "performed" on
// press, enabling, consumed presses and virtual controls (the on-screen buttons
// and the player's default bindings), driven by replays as the command line
// drives them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputActionsDocument.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Replay.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

class InputActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(loadInputActions(RS_SOURCE_DIR "/assets/input/playeraction1.json", doc, &err)) << err;
        asset = std::make_unique<InputActionAsset>(doc);
        inputSystem(tg.game()).attach(*asset);
        move = asset->FindAction("Player/Move");
        jump = asset->FindAction("Player/jump");
        ASSERT_TRUE(move && jump);
        jump->performed += [this](const CallbackContext&) { ++jumps; };
        asset->Enable();
    }

    // What the runner does: the events due by the start of a frame apply
    // before it. The replay's clock starts now.
    void play(const std::string& text, double seconds) {
        Replay r;
        std::string err;
        ASSERT_TRUE(r.parse(text, "test.replay", &err)) << err;
        const double start = tg->time().unscaledTime, end = start + seconds;
        while (tg->time().unscaledTime < end - 1e-9) {
            r.apply(tg->time().unscaledTime - start, tg->devices(), {});
            tg.frames(1);
        }
    }

    TestGame tg;
    InputActionsDocument doc;
    std::unique_ptr<InputActionAsset> asset;
    InputAction* move = nullptr;
    InputAction* jump = nullptr;
    int jumps = 0;
};

}  // namespace

TEST_F(InputActionsTest, MoveFollowsTheOneDimensionalAxisRule) {
    struct Case {
        std::vector<std::string> held;
        float move;
    } cases[] = {
        {{}, 0},
        {{"<Keyboard>/leftArrow"}, -1},
        {{"<Keyboard>/rightArrow"}, 1},
        {{"<Keyboard>/leftArrow", "<Keyboard>/rightArrow"}, 0},
        {{"<Gamepad>/dpad/left"}, -1},
        {{"<Gamepad>/dpad/right"}, 1},
        {{"<Gamepad>/dpad/left", "<Gamepad>/dpad/right"}, 0},
        {{"left"}, -1},  // the on-screen buttons
        {{"right"}, 1},
        {{"left", "right"}, 0},
        {{"left", "<Gamepad>/dpad/right"}, 0},  // a virtual control is the pad's control
        // Two composites pulling apart: the earlier binding (the pad) wins the tie.
        {{"<Keyboard>/leftArrow", "<Gamepad>/dpad/right"}, 1},
        // The player's bindings beside the document's: A and D act as the arrows.
        {{"<Keyboard>/a"}, -1},
        {{"<Keyboard>/d"}, 1},
        {{"<Keyboard>/a", "<Keyboard>/rightArrow"}, 0},
        {{"<Keyboard>/w"}, 0},
        {{"<Keyboard>/space"}, 0},
    };
    for (const Case& c : cases) {
        for (const auto& p : c.held) tg->devices().press(p);
        tg.frames(1);
        std::string held;
        for (const auto& p : c.held) held += p + " ";
        EXPECT_EQ(move->ReadValue<float>(), c.move) << held;
        tg->devices().releaseAll();
        tg.frames(1);
        EXPECT_EQ(move->ReadValue<float>(), 0) << "after releasing " << held;
    }
    // The left stick acts as the d-pad, as far as it is tilted.
    tg->devices().set("<Gamepad>/leftStick/x", -0.8f);
    tg.frames(1);
    EXPECT_FLOAT_EQ(move->ReadValue<float>(), -0.8f);
    tg->devices().set("<Gamepad>/leftStick/x", 0.3f);
    tg.frames(1);
    EXPECT_FLOAT_EQ(move->ReadValue<float>(), 0.3f);
}

TEST_F(InputActionsTest, JumpPerformsOncePerPressFromKeysPadAndVirtualControl) {
    struct Case {
        std::string control;
    } cases[] = {{"<Keyboard>/space"}, {"<Gamepad>/buttonSouth"}, {"jump"}};
    for (const Case& c : cases) {
        jumps = 0;
        ASSERT_NO_FATAL_FAILURE(play("0.05 down " + c.control + "\n0.30 up " + c.control + "\n0.40 down " + c.control + "\n0.45 up " + c.control + "\n",
             0.5));
        EXPECT_EQ(jumps, 2) << c.control << ": one per press, none while held or on release";
    }
    jumps = 0;
    ASSERT_NO_FATAL_FAILURE(play("0.00 down <Keyboard>/enter\n0.10 down <Keyboard>/upArrow\n0.20 up <Keyboard>/enter\n", 0.3));
    EXPECT_EQ(jumps, 0) << "other keys do not jump";
}

TEST_F(InputActionsTest, ReplayEventsApplyBeforeTheFirstFrameStartingAtOrAfterThem) {
    double performedAt = -1;
    jump->performed += [&](const CallbackContext& c) { performedAt = c.time; };
    ASSERT_NO_FATAL_FAILURE(play("0.25 down <Keyboard>/space\n", 0.4));
    // Frame k runs from (k-1)/60 to k/60 s: frame 16 is the first to start at or after 0.25 s.
    EXPECT_NEAR(performedAt, 16.0 / 60, 1e-9);
    ASSERT_NO_FATAL_FAILURE(play("0.005 up <Keyboard>/space\n0.01 down <Keyboard>/space\n", 0.2));
    // Both are due by the start of the same frame: the key is still held there, no new press.
    EXPECT_NEAR(performedAt, 16.0 / 60, 1e-9);
}

TEST_F(InputActionsTest, DisabledActionsRaiseNothingAndReadZero) {
    int cancels = 0;
    jump->canceled += [&](const CallbackContext&) { ++cancels; };
    tg->devices().press("<Keyboard>/space");
    tg->devices().press("<Keyboard>/rightArrow");
    tg.frames(1);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(move->ReadValue<float>(), 1);

    asset->Disable();
    EXPECT_EQ(cancels, 1) << "disabling ends the press in progress";
    EXPECT_EQ(move->ReadValue<float>(), 0);
    tg->devices().releaseAll();
    tg->devices().press("<Keyboard>/space");
    tg.frames(3);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(jump->enabled());

    // Re-enabled with space still held: that press is old, it is not a new jump.
    asset->Enable();
    tg.frames(2);
    EXPECT_EQ(jumps, 1);
    tg->devices().release("<Keyboard>/space");
    tg.frames(1);
    tg->devices().press("<Keyboard>/space");
    tg.frames(1);
    EXPECT_EQ(jumps, 2);
}

TEST_F(InputActionsTest, MoveChecksItsInitialStateWhenEnabled) {
    asset->Disable();
    tg->devices().press("<Keyboard>/leftArrow");
    tg.frames(1);
    asset->Enable();
    tg.frames(1);
    EXPECT_EQ(move->ReadValue<float>(), -1) << "a key already held moves the ball at once";
}

TEST_F(InputActionsTest, APressTheUiConsumedIsIgnoredUntilReleased) {
    tg->devices().press("<Gamepad>/buttonSouth");
    tg->devices().consume("<Gamepad>/buttonSouth");
    tg.frames(3);
    EXPECT_EQ(jumps, 0);
    tg->devices().release("<Gamepad>/buttonSouth");
    tg.frames(1);
    tg->devices().press("<Gamepad>/buttonSouth");
    tg.frames(1);
    EXPECT_EQ(jumps, 1);
}

TEST_F(InputActionsTest, AHandlerMayDisposeTheAssetMidEvent) {
    jump->performed += [this](const CallbackContext&) { asset.reset(); };
    tg->devices().press("<Keyboard>/space");
    tg.frames(2);
    EXPECT_EQ(asset, nullptr);
    EXPECT_EQ(jumps, 1);
}

TEST_F(InputActionsTest, WildcardsAndUsagesReachTheUiMap) {
    InputAction* click = asset->FindAction("UI/Click");
    InputAction* submit = asset->FindAction("UI/Submit");
    InputAction* navigate = asset->FindAction("UI/Navigate");
    tg->devices().press("<Touchscreen>/touch3/press");
    tg->devices().press("<Keyboard>/enter");
    tg->devices().set("<Gamepad>/leftStick/y", 0.6f);
    tg.frames(1);
    EXPECT_TRUE(click->IsPressed());
    EXPECT_TRUE(submit->IsPressed());
    EXPECT_FLOAT_EQ(navigate->ReadValueVec2().y, 0.6f);

    // Restricted to the gamepad's group, the touch press and the keyboard no longer count.
    asset->bindingMask = InputBinding{};
    asset->bindingMask->groups = "Gamepad";
    tg.frames(1);
    EXPECT_FALSE(click->IsPressed());
    EXPECT_FLOAT_EQ(navigate->ReadValueVec2().y, 0.6f);
}

// Actions are read again only when something they read changes: a key held while what it
// stands for changes (a player's new choice) moves the ball from the next frame, unpressed.
TEST_F(InputActionsTest, AHeldKeyIsReadAgainWhenItsMeaningChanges) {
    InputSystem& input = inputSystem(tg.game());
    tg->devices().press("<Keyboard>/j");
    tg.frames(2);
    EXPECT_EQ(move->ReadValue<float>(), 0) << "J means nothing yet";
    input.setVirtualControl("<Keyboard>/j", "<Keyboard>/leftArrow");
    tg.frames(1);
    EXPECT_EQ(move->ReadValue<float>(), -1) << "now J is the left arrow";
    input.clearVirtualControl("<Keyboard>/j");
    tg.frames(1);
    EXPECT_EQ(move->ReadValue<float>(), 0);
}
