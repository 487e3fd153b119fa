// A Submit the UI takes on a navigable canvas never reaches the "Player" map:
// the menu's south button presses the selected button and does not jump.

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/InputActions.h"
#include "platform/input/InputSystem.h"
#include "support/TestGame.h"
#include "UiProbe.h"

using namespace rs;
using rs::test::ClickProbe;
using rs::test::TestGame;

namespace {

TEST(Submit, ATakenSubmitDoesNotJumpAndPlayJumpsOtherwise) {
    TestGame tg(rs::test::registerClickProbe);
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
      {"id":"pause","components":[{"type":"Canvas","navigable":true}],"children":[
        {"id":"resume","components":[{"type":"UiRect","size":[300,100]},{"type":"Button","onClick":["#probe/ClickProbe.a"]}]}]}]})",
                        &err))
        << err;
    const InputActionsDocument* doc = inputSystem(tg.game()).document("playeraction1", &err);
    ASSERT_NE(doc, nullptr) << err;
    auto asset = std::make_unique<InputActionAsset>(*doc);
    inputSystem(tg.game()).attach(*asset);
    asset->FindActionMap("Player")->Enable();
    int jumps = 0;
    asset->FindAction("jump")->performed += [&](const CallbackContext&) { ++jumps; };
    tg.frames(1);

    for (const char* submit : {"<Gamepad>/buttonSouth", "<Keyboard>/enter"}) {
        tg->devices().press(submit);
        tg.frames(3);
        tg->devices().release(submit);
        tg.frames(1);
    }
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 2);
    EXPECT_EQ(jumps, 0) << "the menu took the south button";
    // Tapped inside one frame: still a press, and still the menu's.
    for (const char* submit : {"<Gamepad>/buttonSouth", "<Keyboard>/enter"}) {
        tg->devices().press(submit);
        tg->devices().release(submit);
        tg.frames(2);
    }
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 4);
    EXPECT_EQ(jumps, 0);

    tg.byId("pause")->setActive(false);  // back in play
    rs::test::key(tg, "<Gamepad>/buttonSouth");
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 4);
}

}  // namespace
