// Force-driven movers in a frame: the block and the up-down mover start one short
// sequence every physics step (a trailing push 0.2 s later, about ten alive each);
// the wheel does the same pushes without them. The difference between the two is
// what the trailing sequences cost.
//
// Bodies without shapes, so physics costs nothing and the figures are the hooks,
// the forces and the scheduler.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "support/BenchGame.h"
#include "platform/core/Game.h"

namespace {

void frames(benchmark::State& state, const char* type) {
    const int count = int(state.range(0));
    rs::bench::BenchGame bench;
    rs::Registry& registry = bench.registry;
    rs::Game& game = *bench.game;
    std::vector<rs::Entity*> roots;
    for (int i = 0; i < count; ++i) {
        rs::Entity& e = game.createEntity("m" + std::to_string(i));
        e.add(registry.create(*registry.find("RigidBody")), registry.find("RigidBody"));
        e.add(registry.create(*registry.find(type)), registry.find(type));
        roots.push_back(&e);
    }
    game.makeLive(roots);
    for (int i = 0; i < 60; ++i) game.frame(1.0 / 60);  // past the first 0.2 s: the trailing pushes arrive
    for (auto _ : state) game.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["sequences"] = double(game.scheduler().running());
}

void BM_FramesOfBlocks(benchmark::State& state) { frames(state, "formovbleblock"); }
void BM_FramesOfWheels(benchmark::State& state) { frames(state, "forwheel"); }
BENCHMARK(BM_FramesOfBlocks)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramesOfWheels)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
