/*
 * Runs the same 200 pushed circles through a game scene and through a hand-built Box2D world, and
 * demands exactly equal positions after each of 300 steps. Both sides take their starting places
 * from X and Y and their forces from pushAt, so what is compared is how the world is set up and
 * driven. Shove2 counts its own steps, so a frame must run exactly one physics step for its count
 * to match the loop's n.
 */
#include <gtest/gtest.h>
#include <box2d/box2d.h>
#include "PhysicsProbes.h"
#include "platform/core/Game.h"
#include "support/TestGame.h"
using namespace rs;
namespace {
// Seven is odd, so neighbours are pushed opposite ways and each push flips every 25 steps: body 0
// gets -3 at step 0 and +3 at step 25.
float pushAt(int i, int n) { return ((i * 7 + n / 25) & 1) ? 3.0f : -3.0f; }
class Shove2 : public rs::Behaviour {
public:
    int32_t index = 0;
    void reflect(rs::Reflect& r) override { r("index", index); }
    void onPhysicsStep() override { entity().get<RigidBody>()->addForce({pushAt(index, steps++), 0}); }
    int steps = 0;
};
constexpr int N = 200;
TEST(ZzDebug, Compare) {
    rs::test::TestGame tg([](Registry& r) { r.add<Shove2>("Shove2", false); });
    std::string s = R"({"entities":[{"id":"ground","components":[{"type":"EdgeCollider","points":[[-40,40],[-40,0],[40,0],[40,40]]}]})";
    auto X = [](int i) { return -0.5f * 19 * 0.75f + float(i % 20) * 0.75f; };
    auto Y = [](int i) { return 1.0f + float(i / 20) * 0.75f; };
    for (int i = 0; i < N; ++i)
        s += R"(,{"id":"c)" + std::to_string(i) + R"(","position":[)" + std::to_string(X(i)) + "," + std::to_string(Y(i)) +
             R"(],"components":[{"type":"RigidBody","mass":1},{"type":"CircleCollider","radius":0.25},{"type":"Shove2","index":)" + std::to_string(i) + "}]}";
    s += "]}";
    ASSERT_TRUE(tg.load(s));
    b2World world({0, -9.81f});
    b2BodyDef gd; b2Body* ground = world.CreateBody(&gd);
    std::vector<b2Vec2> g = {{-40, 40}, {-40, 0}, {40, 0}, {40, 40}};
    for (int side = 0; side < 2; ++side) {
        if (side) std::reverse(g.begin(), g.end());
        // A chain collides on one side only, hence the second pass with the points reversed. The
        // ghost points carry the walls straight on, here to (-40, 80) and (40, 80).
        b2ChainShape chain; chain.CreateChain(g.data(), 4, g[0] + (g[0] - g[1]), g[3] + (g[3] - g[2]));
        b2FixtureDef f; f.shape = &chain; f.friction = 0.4f; ground->CreateFixture(&f);
    }
    std::vector<b2Body*> bodies;
    b2CircleShape c; c.m_radius = 0.25f;
    for (int i = 0; i < N; ++i) {
        b2BodyDef d; d.type = b2_dynamicBody; d.position = {X(i), Y(i)}; d.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&d);
        b2FixtureDef f; f.shape = &c; f.density = 1; f.friction = 0.4f; b->CreateFixture(&f);
        b2MassData md; b->GetMassData(&md);
        float ci = md.I - md.mass * b2Dot(md.center, md.center);
        // Scales the inertia about the centre to a mass of 1; for this circle that gives 0.5 *
        // 0.25 * 0.25 = 0.03125.
        b2MassData gm{1, md.center, ci * (1 / md.mass) + b2Dot(md.center, md.center)};
        b->SetMassData(&gm);
        bodies.push_back(b);
    }
    for (int n = 0; n < 300; ++n) {
        tg.frames(1, 0.02);
        for (int i = 0; i < N; ++i) bodies[i]->ApplyForceToCenter({pushAt(i, n), 0}, true);
        world.Step(0.02f, 8, 3);
        for (int i = 0; i < N; ++i) {
            Vec2 p = tg.get<RigidBody>("c" + std::to_string(i))->position();
            b2Vec2 q = bodies[i]->GetPosition();
            if (p.x != q.x || p.y != q.y) {
                ADD_FAILURE() << "step " << n << " body " << i << " " << p.x << "," << p.y << " vs " << q.x << "," << q.y;
                return;
            }
        }
    }
}
}  // namespace
