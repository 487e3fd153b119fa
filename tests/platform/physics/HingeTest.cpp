// Hinge joints: anchoring, motor, limits, switching, and a connected body that goes.

#include <gtest/gtest.h>

#include "PhysicsProbes.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Loads a one-plank scene, steps it at 0.02 s a frame and checks where the plank ends up. The
// plank is 2 m long and centred at (1,0), so its local anchor (-1,0) starts at the world origin.
// While the hinge holds, anchorInWorld() stays near zero; once it is gone, that point falls with
// the body. load() has to come first, since plank() and the joint lookups need the entity it
// creates.
class Hinges : public ::testing::Test {
protected:
    TestGame tg{rs::test::registerPhysicsProbes};
    void steps(int n) { tg.frames(n, 0.02); }
    Entity& plank() { return *tg.byId("plank"); }
    Vec2 anchorInWorld() { return plank().transform().toWorld({-1, 0}); }
    // Both arguments are pasted into the JSON, so a non-empty one brings its own leading comma:
    // hinge continues the joint's fields, extra continues the entity list. A failed ASSERT leaves
    // just this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void load(const std::string& hinge, const std::string& extra = "") {
        ASSERT_TRUE(tg.load(R"({"entities":[
          {"id":"plank","position":[1,0],"components":[{"type":"RigidBody"},{"type":"BoxCollider","size":[2,0.2]},
              {"type":"HingeJoint","anchor":[-1,0])" + hinge + R"(}]})" + extra + "]}"));
    }
};

TEST_F(Hinges, APlankHingedToTheWorldSwingsAboutItsAnchor) {
    ASSERT_NO_FATAL_FAILURE(load(""));
    steps(25);
    EXPECT_LT(plank().transform().rotation(), -20) << "swung down";
    EXPECT_NEAR(anchorInWorld().x, 0, 0.02f);
    EXPECT_NEAR(anchorInWorld().y, 0, 0.02f);
    EXPECT_TRUE(tg.get<HingeJoint>("plank")->isBuilt());
}

TEST_F(Hinges, LimitsHoldAndTheMotorTurns) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,"useLimits":true,"lowerAngle":-30,"upperAngle":30)"));
    steps(100);
    EXPECT_NEAR(plank().transform().rotation(), -30, 1.5f);

    ASSERT_NO_FATAL_FAILURE(load(R"(,"useMotor":true,"motorSpeed":90,"maxMotorTorque":100000)"));
    steps(50);
    EXPECT_NEAR(tg.get<HingeJoint>("plank")->jointAngle(), 90, 3) << "90 degrees a second for 1 s";
    tg.get<HingeJoint>("plank")->setMotorSpeed(-90);
    steps(50);
    EXPECT_NEAR(tg.get<HingeJoint>("plank")->jointAngle(), 0, 3);
}

TEST_F(Hinges, DisabledTheBodyFallsFreeAndReEnabledItHangsAgain) {
    ASSERT_NO_FATAL_FAILURE(load(R"(,"enabled":false)"));
    steps(25);
    EXPECT_LT(plank().transform().position().y, -0.5f) << "never hinged";
    tg.get<HingeJoint>("plank")->setEnabled(true);
    // Enabling gets one step before the joint is expected to exist, whereas disabling below is
    // checked at once.
    steps(1);
    EXPECT_TRUE(tg.get<HingeJoint>("plank")->isBuilt());
    tg.get<HingeJoint>("plank")->setEnabled(false);
    EXPECT_FALSE(tg.get<HingeJoint>("plank")->isBuilt());
}

TEST_F(Hinges, AConnectedBodyThatIsDestroyedLeavesTheHingeInert) {
    // The post is kinematic, so gravity leaves it at the origin, exactly where the plank's anchor
    // starts.
    ASSERT_NO_FATAL_FAILURE(load(R"(,"connectedBody":"#post")",
         R"(,{"id":"post","position":[0,0],"components":[{"type":"RigidBody","bodyType":"kinematic"},{"type":"CircleCollider","radius":0.1}]})"));
    steps(25);
    EXPECT_TRUE(tg.get<HingeJoint>("plank")->isBuilt());
    EXPECT_NEAR(anchorInWorld().y, 0, 0.02f) << "hangs from the post";
    tg->destroy(tg.byId("post"));
    steps(25);
    EXPECT_FALSE(tg.get<HingeJoint>("plank")->isBuilt()) << "does not fall back to the world";
    EXPECT_LT(anchorInWorld().y, -0.5f);
}

}  // namespace
