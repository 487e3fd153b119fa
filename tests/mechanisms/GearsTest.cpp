// The gear and what turns: its buttons set its direction, the direction shows
// crossed on its "state" and drives a gate between two targets; the turner
// spins by the turn markers.

#include <gtest/gtest.h>

#include <string>

#include "mechanisms/Gears.h"
#include "platform/anim/Animator.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// A gear, its two buttons, a gate 0.5 a step between t1 (up) and t2 (down), the ball.
const char* kGearScene = R"({"entities": [
  {"id": "gear", "components": [{"type": "Animator"}, {"type": "GearControl"}]},
  {"id": "left", "components": [{"type": "passrotate", "mycontrol": "#gear", "isleft": true}]},
  {"id": "right", "components": [{"type": "passrotate", "mycontrol": "#gear", "isright": true}]},
  {"id": "both", "components": [{"type": "passrotate", "mycontrol": "#gear", "isleft": true, "isright": true}]},
  {"id": "t1", "position": [0, 5]}, {"id": "t2", "position": [0, -5]},
  {"id": "gate", "components": [{"type": "GC", "mycontrol": "#gear", "t1": "#t1", "t2": "#t2", "step": 0.5}]},
  {"id": "ball", "tag": "p", "position": [20, 0]},
  {"id": "crate", "position": [30, 0]}]})";

void press(TestGame& tg, const std::string& button, const std::string& by = "ball") {
    tg.byId(button)->deliverContact(rs::Entity::Contact::CollisionEnter, *tg.byId(by));
}

}  // namespace

TEST(Gears, TheButtonsSetTheDirectionWhichShowsCrossedOnTheGearsState) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(kGearScene, &err)) << err;
    GearControl& gear = *tg.get<GearControl>("gear");
    rs::Animator& look = *tg.get<rs::Animator>("gear");
    struct Case {
        const char* button;
        const char* by;
        int aControl;  // after the press
        int state;     // on the gear's animation after a step
    } cases[] = {
        {nullptr, nullptr, 0, 0},    // idle: "state" is never written
        {"left", "ball", 1, 2},
        {"right", "ball", 2, 1},
        {"left", "crate", 2, 1},     // only the ball presses
        {"both", "ball", 2, 1},      // a button that is both ends on the second
        {"left", "ball", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button ? c.button : "none") + " by " + (c.by ? c.by : "none"));
        if (c.button) press(tg, c.button, c.by);
        EXPECT_EQ(gear.aControl, c.aControl);
        tg.frames(2);
        EXPECT_EQ(look.getInteger("state"), c.state);
    }
}

TEST(Gears, TheGateTravelsTowardTheTargetOfTheGearsDirectionAndTurnsBackAtOnce) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(kGearScene, &err)) << err;
    rs::Entity& gate = *tg.byId("gate");
    auto y = [&] { return gate.transform().position().y; };
    tg.frames(10, 0.02);
    EXPECT_EQ(y(), 0) << "an idle gear moves nothing";
    press(tg, "left");
    tg.frames(4, 0.02);
    EXPECT_NEAR(y(), 2, 1e-4) << "0.5 a step toward t1";
    press(tg, "right");
    tg.frames(1, 0.02);
    EXPECT_NEAR(y(), 1.5f, 1e-4) << "the other button turns it back at once";
    tg.frames(40, 0.02);
    EXPECT_NEAR(y(), -5, 1e-4) << "it stops at t2";
}

TEST(Gears, TheTurnerSpinsClockwiseAfterTheLeftMarkerAndBackAfterTheRight) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "wheel", "components": [{"type": "rotateit"}]},
      {"id": "l", "tag": "l"}, {"id": "r", "tag": "r"}, {"id": "lb", "tag": "lb"}]})",
                        &err))
        << err;
    rs::Entity& wheel = *tg.byId("wheel");
    auto turn = [&](const char* marker, int steps) {
        if (marker) wheel.deliverContact(rs::Entity::Contact::TriggerEnter, *tg.byId(marker));
        const float before = wheel.transform().rotation();
        tg.frames(steps, 0.02);
        return wheel.transform().rotation() - before;
    };
    EXPECT_FLOAT_EQ(turn(nullptr, 5), 0);
    EXPECT_FLOAT_EQ(turn("l", 5), -10);
    EXPECT_FLOAT_EQ(turn("lb", 5), -10) << "other markers change nothing";
    EXPECT_FLOAT_EQ(turn("r", 5), 10);
    EXPECT_EQ(tg.get<rotateit>("wheel")->value, 2);
}
