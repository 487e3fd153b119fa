// 2,000 dynamic circles on the ground, each pushed by a force every physics
// step: once through rollstomp's loop (scene document, behaviours, contact
// delivery) and once with Box2D alone, with the same bodies, forces and step.
// Both end in exactly the same place (the mean_y counters agree), so the
// difference is what the layer costs.
//
// BM_RollstompLoop and BM_RawBox2D time each on its own. BM_SideBySide runs the
// two in alternating blocks of steps, so a busy machine slows both alike; its
// ratio is the one printed at the end as "ratio N.NN".

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/ProgressStore.h"
#include "support/BenchMain.h"

namespace {

constexpr int kColumns = 100, kRows = 20;                   // 2,000 circles
constexpr float kRadius = 0.25f, kSpacing = 0.75f;           // exact in decimal, so the scene text says the same
constexpr float kGroundHalfWidth = 40, kWallHeight = 40;
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;  // set on both sides, whatever the game's settings say
constexpr int kSettleSteps = 150;   // the pile forms before timing starts
constexpr int kTimedSteps = 300;
constexpr int kBlock = 25;          // steps per turn in the side-by-side run

float columnX(int i) { return -0.5f * (kColumns - 1) * kSpacing + float(i % kColumns) * kSpacing; }
float rowY(int i) { return 1.0f + float(i / kColumns) * kSpacing; }

// The same push for body i at step n on both sides: left or right, changing every half second.
float pushAt(int i, int n) { return ((i * 7 + n / 25) & 1) ? 3.0f : -3.0f; }

const std::vector<b2Vec2>& groundPoints() {
    static const std::vector<b2Vec2> pts = {{-kGroundHalfWidth, kWallHeight}, {-kGroundHalfWidth, 0},
                                            {kGroundHalfWidth, 0}, {kGroundHalfWidth, kWallHeight}};
    return pts;
}

// ---- through rollstomp ------------------------------------------------------

class Shove : public rs::Behaviour {
public:
    int32_t index = 0;
    void reflect(rs::Reflect& r) override { r("index", index); }
    void onStart() override { body = entity().get<rs::RigidBody>(); }
    void onPhysicsStep() override { body->addForce({pushAt(index, steps++), 0}); }

private:
    rs::RigidBody* body = nullptr;
    int steps = 0;
};

std::string stressScene() {
    std::string s = R"({"entities":[{"id":"ground","layer":"Ground","components":[{"type":"EdgeCollider","points":[)";
    for (size_t i = 0; i < groundPoints().size(); ++i)
        s += (i ? "," : "") + std::string("[") + std::to_string(groundPoints()[i].x) + "," +
             std::to_string(groundPoints()[i].y) + "]";
    s += "]}]}";
    for (int i = 0; i < kColumns * kRows; ++i) {
        s += R"(,{"id":"c)" + std::to_string(i) + R"(","position":[)" + std::to_string(columnX(i)) + "," +
             std::to_string(rowY(i)) + R"(],"components":[{"type":"RigidBody","mass":1},{"type":"CircleCollider","radius":)" +
             std::to_string(kRadius) + R"(},{"type":"Shove","index":)" + std::to_string(i) + "}]}";
    }
    return s + "]}";
}

struct RollstompStress {
    rs::Registry registry;
    rs::HeadlessBackend backend;
    rs::ProgressStore store;
    std::unique_ptr<rs::Game> game;
    std::string error;

    RollstompStress() {
        registerAllTypes(registry);
        registry.add<Shove>("Shove", false);
        store.open(":memory:");
        game = std::make_unique<rs::Game>(backend, store, registry, rs::GameConfig{RS_SOURCE_DIR "/assets", 1});
        game->log().setQuiet(true);
        installSystems(*game);
        game->system<rs::PhysicsWorld>()->setGravity({0, kGravity});
        rs::Content::Built built = game->content().buildSceneText(stressScene(), "stress.json");
        if (!built.ok) {
            error = built.error;
            return;
        }
        game->makeLive(built.roots);
        for (int i = 0; i < kSettleSteps; ++i) step();
    }
    void step() { game->frame(kStep); }  // one physics step a frame
    double meanY() const {
        double y = 0;
        for (int i = 0; i < kColumns * kRows; ++i)
            y += game->scene().findById("c" + std::to_string(i))->transform().position().y;
        return y / (kColumns * kRows);
    }
};

// ---- Box2D alone ------------------------------------------------------------

struct RawStress {
    b2World world{{0, kGravity}};
    std::vector<b2Body*> bodies;
    int n = 0;

    RawStress() {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        // The ground as the layer builds an edge chain: one chain each way, so it blocks from both sides.
        std::vector<b2Vec2> g = groundPoints();
        for (int side = 0; side < 2; ++side) {
            if (side == 1) std::reverse(g.begin(), g.end());
            b2ChainShape chain;
            chain.CreateChain(g.data(), int32(g.size()), g[0] + (g[0] - g[1]), g.back() + (g.back() - g[g.size() - 2]));
            b2FixtureDef gf;
            gf.shape = &chain;
            gf.friction = 0.4f;
            ground->CreateFixture(&gf);
        }
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (int i = 0; i < kColumns * kRows; ++i) {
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
            // 1 kg, as the scene says, spread as the shape spreads it (the layer's arithmetic).
            b2MassData md;
            b->GetMassData(&md);
            const float mass = 1;
            const float centroidI = md.I - md.mass * b2Dot(md.center, md.center);
            b2MassData given{mass, md.center, centroidI * (mass / md.mass) + mass * b2Dot(md.center, md.center)};
            b->SetMassData(&given);
            bodies.push_back(b);
        }
        for (int i = 0; i < kSettleSteps; ++i) step();
    }
    void step() {
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->ApplyForceToCenter({pushAt(int(i), n), 0}, true);
        ++n;
        world.Step(kStep, 8, 3);
    }
    double meanY() const {
        double y = 0;
        for (b2Body* b : bodies) y += b->GetPosition().y;
        return y / double(bodies.size());
    }
};

// ---- the benchmarks ---------------------------------------------------------

void BM_RollstompLoop(benchmark::State& state) {
    RollstompStress s;
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    for (auto _ : state) s.step();
    state.counters["bodies"] = kColumns * kRows;
    state.counters["mean_y"] = s.meanY();
}

void BM_RawBox2D(benchmark::State& state) {
    RawStress s;
    for (auto _ : state) s.step();
    state.counters["bodies"] = kColumns * kRows;
    state.counters["contacts"] = s.world.GetContactCount();
    state.counters["mean_y"] = s.meanY();
}

double lastRatio = 0;

// One iteration: a block of steps of each, timed apart; the reported time is rollstomp's.
void BM_SideBySide(benchmark::State& state) {
    RollstompStress ours;
    RawStress raw;
    if (!ours.error.empty()) return state.SkipWithError(ours.error.c_str());
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) ours.step();
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) raw.step();
        auto t2 = Clock::now();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += o;
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(o / kBlock);
    }
    lastRatio = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
    const double steps = double(state.iterations()) * kBlock;
    state.counters["rollstomp_us"] = oursSeconds / steps * 1e6;
    state.counters["raw_us"] = rawSeconds / steps * 1e6;
    state.counters["ratio"] = lastRatio;
    state.counters["same_end"] = ours.meanY() == raw.meanY() ? 1 : 0;
}

BENCHMARK(BM_RollstompLoop)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RawBox2D)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SideBySide)->Iterations(kTimedSteps / kBlock)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return rs::bench::runBenchmarks(argc, argv, [] {
        if (lastRatio > 0) std::printf("ratio %.2f\n", lastRatio);
    });
}
