// Spawning a walking-zombie template and destroying it again, per spawn: what a
// bomb spawner or a boss dropping minions pays. Spawns come in batches of 100,
// and one zero-length frame starts them and deletes them.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGame.h"
#include "platform/core/Game.h"

namespace {

constexpr int kBatch = 100;

void BM_SpawnZombieTemplate(benchmark::State& state) {
    BenchGame bench;
    rs::Game& game = bench.game;
    if (!game.loadSceneNow(RS_SOURCE_DIR "/tests/fixtures/bench/spawn-floor.json")) {
        state.SkipWithError("the floor scene did not load");
        return;
    }
    const rs::TemplateRef zombie = game.resource("zombie-clonezom");
    std::vector<rs::Entity*> spawned(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) spawned[i] = game.spawn(zombie, {float(i % 20), 2, 0});
        for (rs::Entity* e : spawned) game.destroy(e);
        game.frame(0);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Seconds per spawn and destruction (printed as e.g. "3.1u").
    state.counters["per_spawn"] =
        benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnZombieTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
