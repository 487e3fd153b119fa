// The cost of a headless frame with many live behaviours: the baseline later work is measured
// against; a frame of the first level and of the busiest bomb level as shipped; and what the
// player's controls add to a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Reflect.h"
#include "platform/input/PlayerBindings.h"
#include "support/BenchGame.h"
#include "support/LevelCopies.h"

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

// A frame of the colour fight, "ilevel30", a second in: three bosses rolling against their
// walls, curtains, targets, the colour marks (each reads the player's setting every frame) and
// the target counts, with nobody at the controls.
void BM_Level30Frame(benchmark::State& state) {
    ShippedGame g("ilevel30");
    for (auto _ : state) g.game->frame(1.0 / 60);
}
BENCHMARK(BM_Level30Frame)->Unit(benchmark::kMicrosecond);

// The content of "ilevel1" laid out N times side by side (its manager, HUD and characters
// once), a second into it, nobody at the controls. With movers 0 the copies after the first
// leave their zombies out: what is added then never moves, and should cost a frame nothing.
void BM_LevelContent(benchmark::State& state) {
    rs::bench::LevelCopies level("ilevel1", int(state.range(0)), state.range(1) != 0);
    rs::bench::BenchGame g({}, level.assets());
    g->log().setQuiet(true);
    std::string why;
    if (!g->loadSceneNow(rs::bench::LevelCopies::kScene, &why)) return state.SkipWithError(why.c_str());
    for (int i = 0; i < 60; ++i) g->frame(1.0 / 60);
    for (auto _ : state) g->frame(1.0 / 60);
    state.counters["entities"] = double(g->scene().size());
}
BENCHMARK(BM_LevelContent)->ArgNames({"copies", "movers"})->Args({1, 1})->Args({20, 1})->Args({20, 0})->Unit(benchmark::kMicrosecond);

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
