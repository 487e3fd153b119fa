// Loading a scene document of 5,000 entities, beside a plain parse of the same JSON:
// the ratio is the loader's own cost (validation, building, binding, resolving).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BenchGame.h"
#include "platform/core/Game.h"

namespace {

std::string bigScene(int n) {
    std::ostringstream s;
    s << "{\"entities\":[";
    for (int i = 0; i < n; ++i) {
        if (i) s << ',';
        s << "{\"id\":\"e" << i << "\",\"tag\":\"" << (i % 7 == 0 ? "l" : "r") << "\",\"position\":[" << i * 0.5 << ","
          << (i % 13) << "],\"components\":[{\"type\":\"Sprite\",\"shape\":\"circle\",\"color\":\"#ffcc00\"},"
          << "{\"type\":\"AudioSource\",\"volume\":0.5},{\"type\":\"addlive\"}";
        s << "]}";
    }
    s << "]}";
    return s.str();
}

const std::string& scenePath() {
    static std::string path = [] {
        auto p = std::filesystem::temp_directory_path() / "rollstomp-bench-5000.json";
        std::ofstream(p) << bigScene(5000);
        return p.string();
    }();
    return path;
}

void BM_PlainJsonParse(benchmark::State& state) {
    std::ifstream in(scenePath());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (auto _ : state) {
        std::ifstream f(scenePath());
        std::string t((std::istreambuf_iterator<char>(f)), {});
        auto j = nlohmann::json::parse(t);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

void BM_LoadScene5000(benchmark::State& state) {
    BenchGame bench;
    rs::Game& game = bench.game;
    for (auto _ : state) {
        if (!game.loadSceneNow(scenePath())) state.SkipWithError("load failed");
    }
    state.counters["entities"] = double(game.scene().size());
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
