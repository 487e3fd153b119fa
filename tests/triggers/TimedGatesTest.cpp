// Timed gates through their phases: the start delay, green and red lamps in turn,
// the shuttle travelling between its points, and the hinged barrier set at 8
// degrees by its first green phase and left there.

#include <gtest/gtest.h>

#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"
#include "triggers/TimedGates.h"

using rs::test::TestGame;

namespace {

// `gate` is one complete entity without a trailing comma, since the comma is added here. Both
// lamps start inactive, so a lit lamp can only have been switched on during the test. The two
// points lie 4 apart on the y axis.
std::string gateScene(const std::string& gate) {
    return R"({"entities":[)" + gate + R"(,
        {"id":"red","active":false},{"id":"green","active":false},
        {"id":"open","position":[0,4]},{"id":"shut","position":[0,0]}]})";
}

struct Lamps {
    bool red, green;
};
Lamps lamps(TestGame& tg) { return {tg.byId("red")->activeSelf(), tg.byId("green")->activeSelf()}; }

// Phases last 3 s after the 1 s start delay: green from 1 s, red from 4 s, green again from 7 s.
// The checks fall 0.05 s either side of each change, so a new delay or phase length shifts all the
// waits below.
TEST(blankingnew, WaitsThenShuttlesTowardT2UnderGreenAndBackUnderRed) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(gateScene(R"({"id":"gate","components":[{"type":"blankingnew","redlight":"#red","greenlight":"#green",
        "t1":"#shut","t2":"#open","step":0.05,"mystartdealy":1}]})"), &error)) << error;
    blankingnew& gate = *tg.get<blankingnew>("gate");
    auto y = [&] { return tg.byId("gate")->transform().position().y; };
    tg.seconds(0.95);
    EXPECT_FALSE(gate.redl || gate.greenl);
    EXPECT_FALSE(lamps(tg).red || lamps(tg).green);
    EXPECT_EQ(y(), 0) << "still before the first phase";
    tg.seconds(0.1);
    EXPECT_TRUE(gate.greenl);
    EXPECT_FALSE(gate.redl);
    EXPECT_TRUE(lamps(tg).green);
    EXPECT_FALSE(lamps(tg).red);
    tg.seconds(1);
    // 2.05 s have been played, 1.05 s of them under green. That is 52 physics steps of 0.02 s, and
    // 52 * 0.05 = 2.6. The full way of 4 takes 80 steps, or 1.6 s, so the gate arrives well before
    // red.
    EXPECT_NEAR(y(), 0.05f * 52, 0.1f) << "toward t2 at step a physics step";
    tg.seconds(1.9);
    EXPECT_NEAR(y(), 4, 0.01f) << "holds at t2";
    tg.seconds(0.1);  // 4.05 s: red
    EXPECT_TRUE(gate.redl);
    EXPECT_TRUE(lamps(tg).red);
    EXPECT_FALSE(lamps(tg).green);
    tg.seconds(2.9);
    EXPECT_NEAR(y(), 0, 0.01f);
    tg.seconds(0.1);  // 7.05 s: green again
    EXPECT_TRUE(gate.greenl);
    EXPECT_TRUE(lamps(tg).green);
}

// Green comes at 0.5 s, red at 3.5 s and the next green at 6.5 s, and the test looks 0.05 s after
// each. The plank starts at -80 degrees, so an angle of 8 can't be mistaken for where it began.
TEST(blankingnew1, TheFirstGreenSetsTheBarrierAt8DegreesAndItStaysThere) {
    TestGame tg;
    std::string error;
    // A plank hanging from a hinge at its left end, free to swing until green.
    ASSERT_TRUE(tg.load(gateScene(R"({"id":"gate","rotation":-80,"components":[{"type":"RigidBody","mass":2},
        {"type":"BoxCollider","size":[4,0.3],"offset":[2,0]},{"type":"HingeJoint"},
        {"type":"blankingnew1","redlight":"#red","greenlight":"#green","mystartdealy":0.5}]})"), &error)) << error;
    auto& body = *tg.get<rs::RigidBody>("gate");
    auto& hinge = *tg.get<rs::HingeJoint>("gate");
    auto angle = [&] { return tg.byId("gate")->transform().rotation(); };
    tg.seconds(0.45);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(hinge.isEnabled());
    tg.seconds(0.1);
    EXPECT_TRUE(lamps(tg).green);
    EXPECT_NEAR(angle(), 8, 0.01f);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(hinge.isEnabled());
    tg.seconds(3);  // red
    EXPECT_TRUE(lamps(tg).red);
    // The hinge is off under green and on again under red, but the body stays kinematic, so the
    // returning hinge can't swing the plank down. Making the body dynamic again would lose the 8
    // degrees.
    EXPECT_TRUE(hinge.isEnabled());
    EXPECT_TRUE(body.isKinematic()) << "nothing makes it dynamic again";
    EXPECT_NEAR(angle(), 8, 0.01f) << "rests at 8 degrees under red too";
    tg.seconds(3);
    EXPECT_NEAR(angle(), 8, 0.01f);
    // Switching the hinge off and on must not drag the plank away from its place either.
    EXPECT_NEAR(tg.byId("gate")->transform().position().x, 0, 0.01f);
}

}  // namespace
