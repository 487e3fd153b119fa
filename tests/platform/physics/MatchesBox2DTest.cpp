// The layer adds nothing of its own to the simulation: a scene of bodies pushed
// by behaviours moves exactly as the same bodies driven by Box2D alone.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using namespace rs;

namespace {

// Runs one scene twice, through the layer and in a hand-built b2World, and compares positions for
// exact equality after each of 200 steps. Both sides take their start positions and forces from
// the same three functions of body index and step number, so a difference can only come from how
// the bodies are set up or stepped. Exact equality also makes creation order, rounding and the
// order of force and step matter.
constexpr int kBodies = 60;
// The sign flips every 25 steps and differs between neighbours, which drives them into one
// another: body 0 gets -3 at step 0 and +3 at step 25, while body 1 (7 is odd) starts with +3.
float pushAt(int i, int n) { return ((i * 7 + n / 25) & 1) ? 3.0f : -3.0f; }
float columnX(int i) { return -7.125f + float(i % 20) * 0.75f; }  // exact in decimal
float rowY(int i) { return 1.0f + float(i / 20) * 0.75f; }

class Shove : public Behaviour {
public:
    int32_t index = 0;
    void reflect(Reflect& r) override { r("index", index); }
    // The counter is read before it is raised, so the first physics step uses 0, the same number
    // as n in the test's loop.
    void onPhysicsStep() override { entity().get<RigidBody>()->addForce({pushAt(index, steps++), 0}); }
    int steps = 0;
};

TEST(MatchesBox2D, BodiesPushedByBehavioursMoveAsWithBox2DAlone) {
    test::TestGame tg([](Registry& r) { r.add<Shove>("Shove", false); });
    std::string scene = R"({"entities":[{"id":"ground","components":[{"type":"EdgeCollider",
        "points":[[-40,40],[-40,0],[40,0],[40,40]]}]})";
    for (int i = 0; i < kBodies; ++i)
        scene += R"(,{"id":"c)" + std::to_string(i) + R"(","position":[)" + std::to_string(columnX(i)) + "," +
                 std::to_string(rowY(i)) + R"(],"components":[{"type":"RigidBody","mass":1},
                 {"type":"CircleCollider","radius":0.25},{"type":"Shove","index":)" + std::to_string(i) + "}]}";
    ASSERT_TRUE(tg.load(scene + "]}"));
    const Vec2 gravity = tg->system<PhysicsWorld>()->gravity();

    // The same with Box2D: a two-way ground chain, 1 kg circles, a force each step.
    b2World world({gravity.x, gravity.y});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    std::vector<b2Vec2> g = {{-40, 40}, {-40, 0}, {40, 0}, {40, 40}};
    for (int side = 0; side < 2; ++side) {
        if (side) std::reverse(g.begin(), g.end());
        b2ChainShape chain;
        // The two outer points are ghost vertices that extend the end segments straight on:
        // (-40,40) + (0,40) gives (-40,80). Chain segments collide from one side, hence a second
        // chain in reverse order.
        chain.CreateChain(g.data(), 4, g[0] + (g[0] - g[1]), g[3] + (g[3] - g[2]));
        b2FixtureDef f;
        f.shape = &chain;
        f.friction = 0.4f;
        ground->CreateFixture(&f);
    }
    std::vector<b2Body*> bodies;
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position = {columnX(i), rowY(i)};
        d.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&d);
        b2FixtureDef f;
        f.shape = &circle;
        f.density = 1;
        f.friction = 0.4f;
        b->CreateFixture(&f);
        b2MassData md;
        b->GetMassData(&md);
        // This has to follow CreateFixture, which computes the mass from density and would
        // overwrite it. Multiplying by the reciprocal can round differently from dividing, and the
        // comparison allows no difference.
        b2MassData oneKilo{1, md.center, md.I * (1.0f / md.mass)};  // the layer's arithmetic
        b->SetMassData(&oneKilo);
        bodies.push_back(b);
    }

    for (int n = 0; n < 200; ++n) {
        tg.frames(1, 0.02);
        for (int i = 0; i < kBodies; ++i) bodies[i]->ApplyForceToCenter({pushAt(i, n), 0}, true);
        world.Step(0.02f, 8, 3);
        for (int i = 0; i < kBodies; ++i) {
            const Vec2 p = tg.byId("c" + std::to_string(i))->transform().position().xy();
            const b2Vec2 q = bodies[i]->GetPosition();
            ASSERT_TRUE(p.x == q.x && p.y == q.y) << "step " << n << ", body " << i << ": " << p.x << "," << p.y
                                                  << " against " << q.x << "," << q.y;
        }
    }
}

}  // namespace
