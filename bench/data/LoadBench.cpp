// Loading a scene document of 5,000 entities, beside a plain parse of the same JSON:
// the ratio is the loader's own cost (validation, building, binding, resolving, and tearing
// the last copy down). The game's JSON reader beside the plain parse is the cost of its
// nesting check. The largest shipped scene, loaded new and loaded again.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/JsonDocument.h"
#include "support/BenchGame.h"
#include "support/BenchMain.h"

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

// The game's one JSON reader: the same parse after the nesting check.
void BM_JsonDocumentParse(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream f(scenePath());
        std::string t((std::istreambuf_iterator<char>(f)), {});
        nlohmann::json j;
        if (!rs::parseJsonDocument(t, scenePath(), j, nullptr)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_JsonDocumentParse)->Unit(benchmark::kMillisecond);


// A fresh variant of a document each time (its comment numbered): the game keeps the scenes it
// read last, and a load of text it has seen is built without reading it again. These loads
// are of text it has not seen: reading, building and tearing the last one down.
std::string variant(const std::string& text, int n) {
    return "{\"comment\":\"variant " + std::to_string(n) + "\"," + text.substr(1);
}

std::string writeVariant(const std::string& base, const std::string& name, int n) {
    const auto p = std::filesystem::temp_directory_path() / name;
    std::ofstream(p) << variant(base, n);
    return p.string();
}

std::string fileText(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

// The load beside the plain parse of the same text, alternating one of each per iteration so
// that the machine's load falls on both alike; the ratio is printed at the end ("load/parse N.NN").
double loadRatio = 0;
void BM_LoadBesideParse(benchmark::State& state) {
    rs::bench::BenchGame bg;
    rs::Game& game = *bg.game;
    using Clock = std::chrono::steady_clock;
    const std::string base = fileText(scenePath());
    double loadSeconds = 0, parseSeconds = 0;
    int n = 0;
    game.loadSceneNow(writeVariant(base, "rollstomp-bench-variant.json", n++));  // tears nothing down: not timed
    for (auto _ : state) {
        const std::string path = writeVariant(base, "rollstomp-bench-variant.json", n++);
        const auto t0 = Clock::now();
        if (!game.loadSceneNow(path)) state.SkipWithError("load failed");
        const auto t1 = Clock::now();
        {
            std::ifstream f(path);
            std::string t((std::istreambuf_iterator<char>(f)), {});
            auto j = nlohmann::json::parse(t);
            benchmark::DoNotOptimize(j);
        }
        const auto t2 = Clock::now();
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        parseSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    loadRatio = parseSeconds > 0 ? loadSeconds / parseSeconds : 0;
    state.counters["load_ms"] = loadSeconds / double(state.iterations()) * 1e3;
    state.counters["parse_ms"] = parseSeconds / double(state.iterations()) * 1e3;
    state.counters["ratio"] = loadRatio;
}
BENCHMARK(BM_LoadBesideParse)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Loads of fresh copies of a document, one a loop (writing the copy not timed).
void loadFreshCopies(benchmark::State& state, const std::string& original, const std::string& copyName) {
    rs::bench::BenchGame bg;
    rs::Game& game = *bg.game;
    game.log().setQuiet(true);
    const std::string base = fileText(original);
    int n = 0;
    game.loadSceneNow(writeVariant(base, copyName, n++));  // tears nothing down
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = writeVariant(base, copyName, n++);
        state.ResumeTiming();
        if (!game.loadSceneNow(path)) state.SkipWithError("load failed");
    }
    state.counters["entities"] = double(game.scene().size());
}

void BM_LoadScene5000(benchmark::State& state) { loadFreshCopies(state, scenePath(), "rollstomp-bench-variant.json"); }
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// The largest shipped scene, its text new to the game each time (read, built, and the last
// copy torn down); and loaded again as it is, as a player comes back to it.
void BM_LoadMenusence(benchmark::State& state) {
    loadFreshCopies(state, RS_SOURCE_DIR "/assets/scenes/menusence.json", "menusence.json");
}
BENCHMARK(BM_LoadMenusence)->Unit(benchmark::kMillisecond);

void BM_ReloadMenusence(benchmark::State& state) {
    rs::bench::BenchGame bg;
    rs::Game& game = *bg.game;
    game.log().setQuiet(true);
    game.loadSceneNow("menusence");
    for (auto _ : state)
        if (!game.loadSceneNow("menusence")) state.SkipWithError("load failed");
    state.counters["entities"] = double(game.scene().size());
}
BENCHMARK(BM_ReloadMenusence)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return rs::bench::runBenchmarks(argc, argv, [] {
        if (loadRatio > 0) std::printf("load/parse %.2f\n", loadRatio);
    });
}
