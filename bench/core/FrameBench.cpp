// The cost of a headless frame with many live behaviours: the baseline later work is measured against.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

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
    BenchGame bench([](rs::Registry& r) { r.add<Busy>("Busy", false); });
    rs::Registry& registry = bench.registry;
    rs::Game& game = bench.game;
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

}  // namespace

BENCHMARK_MAIN();
