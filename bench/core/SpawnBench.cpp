// Spawning a walking-zombie template and destroying it again, per spawn: what a
// bomb spawner or a boss dropping minions pays. Spawns come in batches (the
// argument), and one frame of one physics step starts them and deletes them
// (the step also empties Box2D's buffer of moved proxies, as play does).

#include <benchmark/benchmark.h>

#include <vector>

#include "support/BenchGame.h"

namespace {

void BM_SpawnZombieTemplate(benchmark::State& state) {
    rs::bench::BenchGame bg;
    rs::Game& game = *bg.game;
    if (!game.loadSceneNow(RS_SOURCE_DIR "/tests/fixtures/bench/spawn-floor.json")) {
        state.SkipWithError("the floor scene did not load");
        return;
    }
    const rs::TemplateRef zombie = game.resource("zombie-clonezom");
    const int batch = int(state.range(0));
    std::vector<rs::Entity*> spawned(static_cast<size_t>(batch));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) spawned[i] = game.spawn(zombie, {-9.5f + 39.0f * float(i) / float(batch), 2, 0});  // apart: no contacts
        for (rs::Entity* e : spawned) game.destroy(e);
        game.frame(rs::GameTime::kFixedStep);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    // Seconds per spawn and destruction (printed as e.g. "3.1u").
    state.counters["per_spawn"] =
        benchmark::Counter(double(state.iterations() * batch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpawnZombieTemplate)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
