// Rigid bodies against the transforms and activity of their entities.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsProbes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Loads small scenes from JSON, advances them in fixed steps of 0.02 s and checks rigid bodies
// against closed-form motion or resting heights. Tests change a body, a transform or an entity's
// activity between steps, then step again, since the simulation takes up such changes as it
// advances. The last test builds its own games and compares whole runs with each other.
constexpr double kStep = 0.02;

// Holds one game per test, with the probe components registered at construction so that scenes can
// name them. The helpers look entities up by id and use the result at once, so an id passed to
// them must exist in the loaded scene.
class Bodies : public ::testing::Test {
protected:
    TestGame tg{rs::test::registerPhysicsProbes};
    void steps(int n) { tg.frames(n, kStep); }
    Vec2 pos(const char* id) { return tg.byId(id)->transform().position().xy(); }
};

TEST_F(Bodies, AForceActsForOneStepOnTheGivenMass) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ball","components":[{"type":"RigidBody","mass":2,"gravityScale":0},{"type":"CircleCollider","radius":0.5,"density":7}]}]})"));
    // The reference stays usable across steps because the entity is neither destroyed nor reloaded
    // in this test.
    RigidBody& rb = *tg.get<RigidBody>("ball");
    rb.addForce({10, 0});
    rb.addForce({0, 4});
    // Forces added before a step sum up: (10, 0) and (0, 4) wait as (10, 4) until the step uses
    // and clears them.
    EXPECT_EQ(rb.pendingForce(), Vec2(10, 4));
    steps(1);
    EXPECT_EQ(rb.pendingForce(), Vec2(0, 0));
    EXPECT_EQ(rb.lastStepForce(), Vec2(10, 4));
    // a = F / m over one step of 0.02 s, whatever the shape's density says.
    EXPECT_NEAR(rb.velocity().x, 10 / 2.0f * 0.02f, 1e-6f);
    EXPECT_NEAR(rb.velocity().y, 4 / 2.0f * 0.02f, 1e-6f);
    steps(1);
    EXPECT_EQ(rb.lastStepForce(), Vec2(0, 0)) << "a force is never carried into the next step";
    // The speed stays at 10 / 2 * 0.02 = 0.1: a second push would have doubled it.
    EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-6f);
}

TEST_F(Bodies, BodyTypesFlagsAndDragBehaveAsDeclared) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"free","position":[0,10],"components":[{"type":"RigidBody"},{"type":"CircleCollider"}]},
      {"id":"floaty","position":[3,10],"components":[{"type":"RigidBody","gravityScale":0.5},{"type":"CircleCollider"}]},
      {"id":"kin","position":[6,10],"components":[{"type":"RigidBody","bodyType":"kinematic","velocity":[1,0]},{"type":"CircleCollider"}]},
      {"id":"held","position":[9,10],"components":[{"type":"RigidBody","simulated":false},{"type":"CircleCollider"}]},
      {"id":"dragged","position":[12,10],"components":[{"type":"RigidBody","gravityScale":0,"linearDrag":5,"velocity":[4,0]},{"type":"CircleCollider"}]},
      {"id":"spinner","position":[15,10],"components":[{"type":"RigidBody","freezeRotation":true,"gravityScale":0,"angularVelocity":90},{"type":"CircleCollider"}]}]})"));
    steps(50);  // 1 s
    const float g = -tg->system<PhysicsWorld>()->gravity().y;
    // The tolerance leaves room for stepwise integration. Updating speed before position, 50 steps
    // fall g * 0.02 * 0.02 * (50 * 51 / 2) = 0.51 g, where the exact formula gives 0.5 g; half the
    // gravity halves both the fall and the error.
    EXPECT_NEAR(pos("free").y, 10 - g / 2, g / 50);
    EXPECT_NEAR(pos("floaty").y, 10 - g / 4, g / 100);
    EXPECT_NEAR(pos("kin").x, 7, 1e-4f);
    EXPECT_EQ(pos("kin").y, 10) << "kinematic bodies ignore gravity";
    EXPECT_EQ(pos("held"), Vec2(9, 10));
    // Drag 5 over one second leaves about 4 * e^-5 = 0.03 of the starting speed of 4.
    EXPECT_LT(tg.get<RigidBody>("dragged")->velocity().x, 0.1f);
    EXPECT_EQ(tg.byId("spinner")->transform().rotation(), 0);
}

TEST_F(Bodies, MadeKinematicABodyStopsAndMadeDynamicItFallsAgain) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ball","position":[0,10],"components":[{"type":"RigidBody","velocity":[3,0]},{"type":"CircleCollider"}]}]})"));
    steps(10);
    RigidBody& rb = *tg.get<RigidBody>("ball");
    rb.setKinematic(true);
    // Checked before another step runs, so the switch itself must clear the velocity.
    EXPECT_EQ(rb.velocity(), Vec2(0, 0));
    const Vec2 at = pos("ball");
    steps(10);
    EXPECT_EQ(pos("ball"), at);
    rb.setKinematic(false);
    // Mass must not change how fast it falls; a large value would expose a gravity force that
    // ignores it.
    rb.setMass(1000);
    steps(10);
    // Ten steps last 0.2 s, time for a drop of about 0.02 g from rest.
    EXPECT_LT(pos("ball").y, at.y - 0.1f);
    // The sideways speed of 3 from before the switch must not come back.
    EXPECT_NEAR(rb.velocity().x, 0, 1e-6f);
}

TEST_F(Bodies, WritingTheTransformMovesTheBodyAndWakesWhatItTouches) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ground","components":[{"type":"BoxCollider","size":[40,1]}]},
      {"id":"ball","position":[0,0.75],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25}]},
      {"id":"pusher","position":[10,5],"components":[{"type":"RigidBody","bodyType":"kinematic"},{"type":"BoxCollider"}]}]})"));
    steps(100);  // settle and fall asleep
    RigidBody& ball = *tg.get<RigidBody>("ball");
    // The sleeping state is a precondition: without it the later wake-up would prove nothing.
    ASSERT_FALSE(ball.isAwake());
    // A behaviour puts the ball somewhere else: its body follows and its own physics goes on.
    tg.byId("ball")->transform().setPosition({5, 3});
    steps(1);
    EXPECT_NEAR(pos("ball").x, 5, 1e-4f);
    EXPECT_LT(pos("ball").y, 3) << "falls from there";
    // Two more seconds let the ball land at its new place and fall asleep again, ready for the
    // second half.
    steps(100);
    ASSERT_FALSE(ball.isAwake());
    // A block put against the sleeping ball by position wakes it and pushes it away.
    tg.byId("pusher")->transform().setPosition({5.65f, 1.0f});
    steps(5);
    EXPECT_TRUE(ball.isAwake());
    EXPECT_LT(pos("ball").x, 5 - 0.05f);
}

TEST_F(Bodies, AChildBodyRidesWithItsParentWhileItsOwnPhysicsGoesOn) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"platform","components":[{"type":"BoxCollider","size":[4,0.5]},{"type":"PositionMover","velocity":[1.5,0]}],
       "children":[{"id":"ball","position":[0,1.5],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25}]}]}]})"));
    steps(100);  // 2 s
    // 100 steps of 0.02 s at speed 1.5 bring the platform to x = 3. The ball's position is local
    // to its parent, yet its world position must show both the ride and its own fall.
    const Vec2 platform = pos("platform");
    EXPECT_NEAR(platform.x, 3, 1e-3f);
    EXPECT_NEAR(pos("ball").x, platform.x, 0.05f) << "carried along";
    EXPECT_NEAR(pos("ball").y, 0.25f + 0.25f, 0.05f) << "fell onto the platform and rests on it";
}

TEST_F(Bodies, InactiveEntitiesLeaveTheSimulationAndComeBack) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"shelf","components":[{"type":"BoxCollider","size":[4,0.5]}]},
      {"id":"ball","position":[0,2],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25}]}]})"));
    tg.byId("ball")->setActive(false);
    steps(50);
    EXPECT_EQ(pos("ball"), Vec2(0, 2)) << "an inactive body does not fall";
    tg.byId("shelf")->setActive(false);
    tg.byId("ball")->transform().setPosition({1, 3});
    tg.byId("ball")->setActive(true);
    // Read before any step, so activation itself must place the body at the transform moved while
    // it was inactive.
    EXPECT_EQ(tg.get<RigidBody>("ball")->position(), Vec2(1, 3)) << "back where its transform is";
    steps(40);
    // The shelf's top is at 0.25 and the ball drops at x = 1, within the shelf's width, so only a
    // missing shelf lets it get below 0.
    EXPECT_LT(pos("ball").y, 0) << "the inactive shelf holds nothing";
    tg.byId("ball")->transform().setPosition({1, 2});
    // Clears the speed gathered in the fall, so the second drop starts from rest.
    tg.get<RigidBody>("ball")->setVelocity({0, 0});
    tg.byId("shelf")->setActive(true);
    steps(60);
    EXPECT_NEAR(pos("ball").y, 0.5f, 0.05f) << "the shelf is back";
}

TEST_F(Bodies, ScaleChangesResizeTheShapes) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"block","components":[{"type":"BoxCollider","size":[4,1]}]},
      {"id":"ball","position":[0,1],"scale":[2,2],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25}]}]})"));
    steps(60);
    EXPECT_NEAR(pos("ball").y, 0.5f + 0.5f, 0.03f) << "radius 0.25 at scale 2";
    // Tripling the height puts the block's top at 1.5, above the ball's centre at 1, so the solver
    // has to lift the ball out to 2.
    tg.byId("block")->transform().localScale = {1, 3, 1};
    steps(60);
    EXPECT_NEAR(pos("ball").y, 1.5f + 0.5f, 0.03f) << "the block grew under it";
}

TEST_F(Bodies, TheSameSceneRunsTheSameEveryTime) {
    std::string scene = R"({"entities":[{"id":"ground","components":[{"type":"EdgeCollider","points":[[-10,0],[10,0]]}]})";
    // Lays out six columns and five rows, one unit apart, with sideways forces of -1, 0 or 1. For
    // i = 7 the ball starts at (-2, 2) with force 0. Radius 0.45 leaves gaps of 0.1, so the balls
    // start apart and collide while falling.
    for (int i = 0; i < 30; ++i)
        scene += R"(,{"id":"b)" + std::to_string(i) + R"(","position":[)" + std::to_string(-3 + (i % 6)) + "," +
                 std::to_string(1 + i / 6) + R"(],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.45},
                 {"type":"ForcePusher","force":[)" + std::to_string(i % 3 - 1) + R"(,0]}]})";
    scene += "]}";
    auto run = [&] {
        // A fresh game for each run keeps leftovers of the first from affecting the second.
        TestGame g{rs::test::registerPhysicsProbes};
        EXPECT_TRUE(g.load(scene));
        g.frames(200);
        std::vector<float> out;
        for (int i = 0; i < 30; ++i) {
            auto& p = g.byId("b" + std::to_string(i))->transform();
            out.push_back(p.position().x);
            out.push_back(p.position().y);
            out.push_back(p.rotation());
        }
        return out;
    };
    // Compared bit for bit without a tolerance, because small differences in contact order would
    // grow in a pile like this.
    EXPECT_EQ(run(), run());
}

}  // namespace
