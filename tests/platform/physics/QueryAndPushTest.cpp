// The overlap-circle query against layer masks, and the radial push field.

#include <gtest/gtest.h>

#include "PhysicsProbes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RadialPush.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Checks which shapes a circle query reports and which bodies a radial field pushes, each against
// a small scene with known distances. maskOf() turns layer names into a mask by setting the bit at
// each layer's index, and the Query tests hand that mask to the world together with a circle. The
// Push tests instead put a bomb at the origin, run frames and read back the velocities and forces
// of three weightless bodies around it. In both fixtures the scene must be loaded before entities
// are looked up.
LayerMask maskOf(Game& g, std::initializer_list<const char*> names) {
    LayerMask m;
    for (const char* n : names) m.bits |= 1u << g.settings().layerIndex(n);
    return m;
}

class Query : public ::testing::Test {
protected:
    TestGame tg{rs::test::registerPhysicsProbes};
    PhysicsWorld& world() { return *tg->system<PhysicsWorld>(); }
    // Each entity isolates one reason to be found or skipped: layer, trigger flag, disabled shape,
    // inactive entity. The ground's top is at y = 0.5, and the slope's peak is at (0,-4), its
    // local (0,1) moved down by 5.
    void SetUp() override {
        ASSERT_TRUE(tg.load(R"({"entities":[
          {"id":"ground","layer":"Ground","components":[{"type":"BoxCollider","size":[10,1]}]},
          {"id":"slope","layer":"Ground","position":[0,-5],"components":[{"type":"EdgeCollider","points":[[-5,0],[0,1],[5,0]]}]},
          {"id":"enemy","layer":"Enemy","position":[3,2],"components":[{"type":"CircleCollider","radius":0.5}]},
          {"id":"zone","layer":"Ground","position":[-3,2],"components":[{"type":"BoxCollider","isTrigger":true}]},
          {"id":"off","layer":"Ground","position":[6,2],"components":[{"type":"BoxCollider","enabled":false}]},
          {"id":"asleep","layer":"Ground","position":[-6,2],"active":false,"components":[{"type":"BoxCollider"}]}]})"));
    }
};

TEST_F(Query, OverlapCircleSeesEnabledSolidShapesOnTheMaskedLayers) {
    struct Case {
        const char* what;
        Vec2 centre;
        float radius;
        std::initializer_list<const char*> layers;
        bool hit;
    };
    // The distances sit close to the limit. A 0.1 circle at y = 0.55 reaches down to 0.45, below
    // the ground's top at 0.5, while at 0.65 it stops at 0.55. The enemy case at x = 3.55 is 0.55
    // from the centre, within 0.5 + 0.1. The last case shows that a chain is a line without an
    // inside: its nearest segment is about 0.49 away, more than the radius of 0.2.
    const Case cases[] = {
        {"just under a probe resting on the ground", {0, 0.55f}, 0.1f, {"Ground"}, true},
        {"just above the ground", {0, 0.65f}, 0.1f, {"Ground"}, false},
        {"an enemy on a ground probe", {3, 2}, 0.1f, {"Ground"}, false},
        {"the enemy on its own layer", {3, 2}, 0.1f, {"Enemy"}, true},
        {"the enemy with several layers", {3.55f, 2}, 0.1f, {"Ground", "Enemy"}, true},
        {"a trigger", {-3, 2}, 0.1f, {"Ground"}, false},
        {"a disabled shape", {6, 2}, 0.1f, {"Ground"}, false},
        {"an inactive entity", {-6, 2}, 0.1f, {"Ground"}, false},
        {"an edge chain from above", {0, -3.9f}, 0.2f, {"Ground"}, true},
        {"under an edge chain's peak", {0, -4.5f}, 0.2f, {"Ground"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world().overlapCircle(c.centre, c.radius, maskOf(tg.game(), c.layers)), c.hit) << c.what;
    }
}

TEST_F(Query, TheQueryFollowsLayerChangesActivationAndShapeSwitches) {
    // The spot where the inactive entity stands. No frame runs in this test, so each switch has to
    // reach the query immediately.
    const Vec2 at{-6, 2};
    const LayerMask ground = maskOf(tg.game(), {"Ground"});
    tg.byId("asleep")->setActive(true);
    EXPECT_TRUE(world().overlapCircle(at, 0.1f, ground)) << "at once, without a step";
    tg.byId("asleep")->setLayer(tg->settings().layerIndex("Enemy"));
    EXPECT_FALSE(world().overlapCircle(at, 0.1f, ground));
    tg.get<BoxCollider>("off")->setEnabled(true);
    EXPECT_TRUE(world().overlapCircle({6, 2}, 0.1f, ground));
}

TEST_F(Query, OverlapCircleAllListsEachShapeOnceInAStableOrder) {
    // The enemy's centre is about 1.8 from the query's, within 2.2 + 0.5, and the ground is 0.5
    // below it. The slope, more than 4 m down, stays out of reach.
    auto found = world().overlapCircleAll({1.5f, 1}, 2.2f, maskOf(tg.game(), {"Ground", "Enemy"}));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->entity().id(), "ground");
    EXPECT_EQ(found[1]->entity().id(), "enemy");
    EXPECT_TRUE(world().overlapCircleAll({50, 50}, 1, maskOf(tg.game(), {"Ground"})).empty());
}

// ---- radial push ------------------------------------------------------------

class Push : public ::testing::Test {
protected:
    TestGame tg{rs::test::registerPhysicsProbes};
    // push supplies the field's remaining JSON properties without a leading comma. bombBody, if
    // given, is placed before the field and gets its comma here. The three targets have no
    // gravity, so any velocity they gain comes from the push.
    void load(const std::string& push, const std::string& bombBody = "") {
        const std::string body = R"({"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.25})";
        ASSERT_TRUE(tg.load(R"({"entities":[
          {"id":"bomb","components":[)" + (bombBody.empty() ? "" : bombBody + ",") + R"({"type":"RadialPush",)" + push + R"(}]},
          {"id":"right","position":[1,0],"layer":"Player","components":[)" + body + R"(]},
          {"id":"upleft","position":[-1,1],"layer":"Enemy","components":[)" + body + R"(]},
          {"id":"far","position":[5,0],"layer":"Player","components":[)" + body + R"(]}]})"));
    }
    Vec2 v(const char* id) { return tg.get<RigidBody>(id)->velocity(); }
};

TEST_F(Push, BodiesInsideArePushedAwayFromTheCentreAndOthersAreNot) {
    ASSERT_NO_FATAL_FAILURE(load(R"("radius":3,"strength":50)"));
    tg.frames(1, 0.02);
    EXPECT_GT(v("right").x, 0);
    EXPECT_NEAR(v("right").y, 0, 1e-6f);
    EXPECT_LT(v("upleft").x, 0);
    EXPECT_GT(v("upleft").y, 0);
    // The body stands at (-1,1), so a push along the line from the centre has equal and opposite
    // components.
    EXPECT_NEAR(v("upleft").x, -v("upleft").y, 1e-4f) << "straight away from the centre";
    EXPECT_EQ(v("far"), Vec2(0, 0));
    // A constant field of 50 N on 1 kg for one step of 0.02 s.
    EXPECT_NEAR(v("right").x, 1.0f, 1e-4f);
    // The reported force is the 50 N itself, not the change in velocity.
    EXPECT_EQ(tg.get<RigidBody>("right")->lastStepForce(), Vec2(50, 0));
}

TEST_F(Push, ADisabledFieldOrAnotherLayerIsLeftAlone) {
    ASSERT_NO_FATAL_FAILURE(load(R"("radius":3,"strength":50,"enabled":false)"));
    tg.frames(3, 0.02);
    EXPECT_EQ(v("right"), Vec2(0, 0));
    tg.get<RadialPush>("bomb")->setEnabled(true);
    tg.frames(1, 0.02);
    EXPECT_GT(v("right").x, 0);

    ASSERT_NO_FATAL_FAILURE(load(R"("radius":3,"strength":50,"layers":["Enemy"])"));
    tg.frames(1, 0.02);
    // The body is 1 m away, well inside the radius, so only the layer list can have kept it still.
    EXPECT_EQ(v("right"), Vec2(0, 0)) << "on the Player layer";
    EXPECT_LT(v("upleft").x, 0);
}

TEST_F(Push, AFieldWhoseOwnBodyLeftTheSimulationPushesNoMore) {
    // A bomb's field throws from the pre-blast step; at the blast the bomb takes its body out of
    // the simulation, and the field goes with it.
    ASSERT_NO_FATAL_FAILURE(load(R"("radius":3,"strength":50)", R"({"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.3})"));
    tg.frames(1, 0.02);
    const Vec2 thrown = v("right");
    EXPECT_GT(thrown.x, 0) << "with its body simulated it pushes";
    tg.get<RigidBody>("bomb")->setSimulated(false);
    tg.frames(3, 0.02);
    // Velocity is compared exactly over three frames: without gravity or push the body must
    // neither gain nor lose speed.
    EXPECT_EQ(v("right"), thrown) << "out of the simulation it pushes no more";
    EXPECT_EQ(tg.get<RigidBody>("right")->lastStepForce(), Vec2(0, 0));
    tg.get<RigidBody>("bomb")->setSimulated(true);
    tg.frames(1, 0.02);
    EXPECT_GT(v("right").x, thrown.x);
}

TEST_F(Push, FalloffShapesTheForce) {
    ASSERT_NO_FATAL_FAILURE(load(R"("radius":4,"strength":40)"));
    RadialPush& p = *tg.get<RadialPush>("bomb");
    struct Case {
        RadialPush::Falloff falloff;
        float distance, expected;
    };
    // With strength 40 and radius 4, the linear values follow 40 * (1 - d/4), so d = 2 gives 20.
    // The inverse-square values follow 40 / (1 + d * d), so d = 3 gives 4 and the centre gives a
    // finite 40.
    const Case cases[] = {
        {RadialPush::Falloff::Constant, 1, 40},      {RadialPush::Falloff::Constant, 3.9f, 40},
        {RadialPush::Falloff::Linear, 0, 40},        {RadialPush::Falloff::Linear, 2, 20},
        {RadialPush::Falloff::Linear, 4, 0},         {RadialPush::Falloff::InverseSquare, 0, 40},
        {RadialPush::Falloff::InverseSquare, 1, 20}, {RadialPush::Falloff::InverseSquare, 3, 4},
    };
    for (const Case& c : cases) {
        p.falloff = c.falloff;
        Vec2 f = p.forceAt({c.distance, 0});
        // At distance 0 there is no direction away from the centre, so x is expected to be 0 there
        // whatever the table's force says; the full strength shows up in y below.
        EXPECT_NEAR(f.x, c.distance > 0 ? c.expected : 0, 1e-4f) << int(c.falloff) << " at " << c.distance;
    }
    EXPECT_EQ(p.forceAt({0, 0}).y, 40) << "from the very centre, straight up";
    p.falloff = RadialPush::Falloff::Linear;
    tg.frames(1, 0.02);
    // At 1 m the linear field gives 30 N, while the far body at 5 m lies outside the radius of 4
    // and gets nothing.
    EXPECT_GT(v("right").x, v("far").x);
}

}  // namespace
