// The cost of a headless frame with many live behaviours: the baseline later work is measured
// against; a frame of the first level and of the busiest bomb level as shipped; and what the
// player's controls add to a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Reflect.h"
#include "platform/input/PlayerBindings.h"
#include "support/BenchGame.h"

namespace {

// A little work every physics step and a timed sequence that waits and moves the entity.
class Busy : public rs::Behaviour {
public:
    float speed = 0.1f;
    void reflect(rs::Reflect& r) override { r("speed", speed); }
    void onStart() override { run(Pulse()); }
    void onPhysicsStep() override {
        rs::Transform& t = entity().transform();
        t.rotate(speed);
    }
    rs::Sequence Pulse() {
        for (;;) {
            co_await wait(0.25);
            auto p = entity().transform().localPosition;
            entity().transform().setLocalPosition({p.x, p.y + 0.001f, p.z});
        }
    }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    const int count = int(state.range(0));
    rs::bench::BenchGame bg([](rs::Registry& r) { r.add<Busy>("Busy", false); });
    rs::Game& game = *bg.game;
    rs::Registry& registry = bg.registry;
    std::vector<rs::Entity*> roots;
    for (int i = 0; i < count; ++i) {
        rs::Entity& e = game.createEntity("e" + std::to_string(i));
        e.add(registry.create(*registry.find("Busy")), registry.find("Busy"));
        roots.push_back(&e);
    }
    game.makeLive(roots);
    game.frame(1.0 / 60);
    for (auto _ : state) game.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["entities"] = count;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The game on a shipped scene, a second into it.
struct ShippedGame : rs::bench::BenchGame {
    explicit ShippedGame(const char* scene) {
        game->log().setQuiet(true);
        game->loadSceneNow(scene);
        for (int i = 0; i < 60; ++i) game->frame(1.0 / 60);
    }
};

// A frame of "ilevel1" with nobody at the controls.
void BM_Level1Frame(benchmark::State& state) {
    ShippedGame g("ilevel1");
    for (auto _ : state) g.game->frame(1.0 / 60);
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

// A frame of the busiest bomb level, "ilevel20": its cracked blocks, bombs, hatches, gates
// and spiked bombs standing by, with nobody at the controls.
void BM_Level20Frame(benchmark::State& state) {
    ShippedGame g("ilevel20");
    for (auto _ : state) g.game->frame(1.0 / 60);
}
BENCHMARK(BM_Level20Frame)->Unit(benchmark::kMicrosecond);

// The player's controls in a frame: the bindings' own look at the store and the input
// system, and the two readings of the pause controls the UI makes.
void BM_PlayerControlsInAFrame(benchmark::State& state) {
    ShippedGame g("ilevel1");
    rs::PlayerBindings& bindings = *g.game->system<rs::PlayerBindings>();
    for (auto _ : state) {
        bindings.beginFrame(*g.game);
        benchmark::DoNotOptimize(bindings.controlsFor("pause"));
        benchmark::DoNotOptimize(bindings.controlsFor("pause"));
    }
}
BENCHMARK(BM_PlayerControlsInAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
