// 2,000 dynamic circles on the ground, each pushed by a force every physics
// step: once through rollstomp's loop (scene document, behaviours, contact
// delivery) and once with Box2D alone, with the same bodies, forces and step.
// Prints the time per step of each and their ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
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

namespace {

constexpr int kColumns = 100, kRows = 20;  // 2,000 circles
constexpr float kRadius = 0.25f, kSpacing = 0.75f;  // exact in decimal, so the scene text says the same
constexpr float kGroundHalfWidth = 40, kWallHeight = 40;
constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;  // set on both sides, whatever the game's settings say
constexpr int kSettleSteps = 150;  // the pile forms before timing starts
constexpr int kTimedSteps = 300;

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

void BM_RollstompLoop(benchmark::State& state) {
    rs::Registry registry;
    registerAllTypes(registry);
    registry.add<Shove>("Shove", false);
    rs::HeadlessBackend backend;
    rs::ProgressStore store;
    store.open(":memory:");
    rs::Game game(backend, store, registry, {RS_SOURCE_DIR "/assets", 1});
    game.log().setQuiet(true);
    installSystems(game);
    game.system<rs::PhysicsWorld>()->setGravity({0, kGravity});
    rs::Content::Built built = game.content().buildSceneText(stressScene(), "stress.json");
    if (!built.ok) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    game.makeLive(built.roots);
    for (int i = 0; i < kSettleSteps; ++i) game.frame(kStep);
    for (auto _ : state) game.frame(kStep);  // one physics step a frame
    // Both sides should end in the same place: the same simulation, timed twice.
    double height = 0;
    for (int i = 0; i < kColumns * kRows; ++i)
        height += game.scene().findById("c" + std::to_string(i))->transform().position().y;
    state.counters["bodies"] = kColumns * kRows;
    state.counters["mean_y"] = height / (kColumns * kRows);
}

// ---- Box2D alone ------------------------------------------------------------

void BM_RawBox2D(benchmark::State& state) {
    b2World world({0, kGravity});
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

    std::vector<b2Body*> bodies;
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
    int n = 0;
    auto step = [&] {
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->ApplyForceToCenter({pushAt(int(i), n), 0}, true);
        ++n;
        world.Step(kStep, 8, 3);
    };
    for (int i = 0; i < kSettleSteps; ++i) step();
    for (auto _ : state) step();
    double height = 0;
    for (b2Body* b : bodies) height += b->GetPosition().y;
    state.counters["bodies"] = kColumns * kRows;
    state.counters["mean_y"] = height / (kColumns * kRows);
    state.counters["contacts"] = world.GetContactCount();
}

BENCHMARK(BM_RollstompLoop)->Iterations(kTimedSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RawBox2D)->Iterations(kTimedSteps)->Repetitions(5)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps every repetition's time per step, by benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }
    double median(const std::string& name) {
        auto v = times[name];
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.median("BM_RollstompLoop"), raw = reporter.median("BM_RawBox2D");
    if (ours > 0 && raw > 0) {
        std::printf("rollstomp loop: %.1f us per step (median of repetitions)\n", ours);
        std::printf("raw Box2D:      %.1f us per step (median of repetitions)\n", raw);
        std::printf("ratio %.2f\n", ours / raw);
    }
    benchmark::Shutdown();
    return 0;
}
