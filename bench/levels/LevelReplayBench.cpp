// Every level's clear replay played headless, as `rollstomp --headless --replay` plays it: the
// scene loads (not timed), then each frame applies the replay's due events and runs the game.
// Beside every frame the Box2D world step of the same world is timed on its own, in the same
// run, so the ratio of the two is what the game adds to the physics whatever the machine's load.
//
// One benchmark per level (BM_LevelReplay/ilevel3); one iteration plays the replay once. At the
// end a table gives per level the median frame, the median Box2D step, their ratio and how many
// times faster than real time the frames run; `--levels=ilevel1,ilevel4` keeps only those.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/core/StateReport.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayClick.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/BenchGame.h"
#include "support/BenchMain.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;  // the runner's headless frame
constexpr double kAfterLast = 3.0;   // the runner plays on this long after the last event

struct Level {
    std::string scene;   // "ilevel3"
    std::string replay;  // assets/replays/ilevel3-clear.replay
};

// Every shipped "NAME-clear.replay" whose scene exists, in level-number order.
std::vector<Level> shippedLevels() {
    const fs::path assets = RS_SOURCE_DIR "/assets";
    std::vector<Level> out;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(assets / "replays", ec)) {
        const std::string name = f.path().filename().string();
        const std::string tail = "-clear.replay";
        if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) continue;
        const std::string scene = name.substr(0, name.size() - tail.size());
        if (fs::exists(assets / "scenes" / (scene + ".json"))) out.push_back({scene, f.path().string()});
    }
    auto number = [](const std::string& s) {
        const size_t digits = s.find_first_of("0123456789");
        return digits == std::string::npos ? 0 : std::stoi(s.substr(digits));
    };
    std::sort(out.begin(), out.end(), [&](const Level& a, const Level& b) {
        return std::make_pair(number(a.scene), a.scene) < std::make_pair(number(b.scene), b.scene);
    });
    return out;
}

struct Samples {
    std::vector<double> frames, steps;  // seconds
    std::string hash;
    bool finished = false;  // the store holds a rating of 3 for the level
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

// One play of the replay; false with the reason when it cannot start.
bool playOnce(const Level& level, Samples& out, std::string& why) {
    rs::bench::BenchGame g;
    rs::Game& game = *g.game;
    game.log().setQuiet(true);
    rs::Replay replay;
    if (!replay.load(level.replay, &why)) return false;
    if (!game.loadSceneNow(level.scene, &why)) return false;
    std::vector<double> steps;
    game.system<rs::PhysicsWorld>()->timeWorldSteps(&steps);
    auto click = [&](const std::string& id) { rs::clickReplayTarget(game, id); };
    const double limit = replay.lastTime() + kAfterLast;
    using Clock = std::chrono::steady_clock;
    while (!game.quitRequested() && game.time().unscaledTime < limit - 1e-9) {
        const auto t0 = Clock::now();
        replay.apply(game.time().unscaledTime, game.devices(), click);
        game.frame(kFrame);
        out.frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    game.system<rs::PhysicsWorld>()->timeWorldSteps(nullptr);
    out.steps.insert(out.steps.end(), steps.begin(), steps.end());
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", (unsigned long long)rs::stateHash(game));
    out.hash = hash;
    // A room of the second list is rated under its own name ("hlevel24"), a level under "levelN".
    const std::string key = level.scene.rfind("hlevel", 0) == 0
                                ? level.scene
                                : "level" + level.scene.substr(level.scene.find_first_of("0123456789"));
    out.finished = game.store().get(key) == 3;
    return true;
}

struct Row {
    Samples all;
    size_t plays = 0;
};
std::map<std::string, Row> rows;

void BM_LevelReplay(benchmark::State& state, const Level& level) {
    Row& row = rows[level.scene];
    for (auto _ : state) {
        Samples s;
        std::string why;
        if (!playOnce(level, s, why)) return state.SkipWithError(why.c_str());
        state.SetIterationTime(median(s.frames));
        row.all.frames.insert(row.all.frames.end(), s.frames.begin(), s.frames.end());
        row.all.steps.insert(row.all.steps.end(), s.steps.begin(), s.steps.end());
        row.all.hash = s.hash;
        row.all.finished = s.finished;
        ++row.plays;
    }
    const double frame = median(row.all.frames), step = median(row.all.steps);
    state.counters["frames"] = double(row.all.frames.size()) / double(std::max<size_t>(row.plays, 1));
    state.counters["frame_us"] = frame * 1e6;
    state.counters["box2d_step_us"] = step * 1e6;
    state.counters["ratio"] = step > 0 ? frame / step : 0;
}

// "--levels=a,b" (taken out of argv before the library reads it).
std::vector<std::string> levelFilter(int& argc, char** argv) {
    std::vector<std::string> keep;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--levels=", 0) != 0) continue;
        std::string list = a.substr(9);
        for (size_t start = 0; start <= list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            if (comma > start) keep.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    return keep;
}

// The table of every level played: its frame, its Box2D step, their ratio and whether it finished.
void printTable(const std::vector<Level>& levels) {
    if (rows.empty()) return;
    std::printf("\n%-10s %7s %10s %10s %14s %7s %10s %8s %s\n", "level", "frames", "frame_us", "mean_us", "box2d_step_us",
                "ratio", "realtime_x", "finished", "state-hash");
    for (const Level& l : levels) {
        auto it = rows.find(l.scene);
        if (it == rows.end() || it->second.plays == 0) continue;
        const Samples& s = it->second.all;
        const double frame = median(s.frames), step = median(s.steps);
        std::printf("%-10s %7zu %10.2f %10.2f %14.2f %7.2f %10.0f %8s %s\n", l.scene.c_str(), s.frames.size() / it->second.plays,
                    frame * 1e6, mean(s.frames) * 1e6, step * 1e6, step > 0 ? frame / step : 0, frame > 0 ? kFrame / frame : 0,
                    s.finished ? "yes" : "NO", s.hash.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> keep = levelFilter(argc, argv);
    static std::vector<Level> levels = shippedLevels();
    for (const Level& l : levels) {
        if (!keep.empty() && std::find(keep.begin(), keep.end(), l.scene) == keep.end()) continue;
        benchmark::RegisterBenchmark(("BM_LevelReplay/" + l.scene).c_str(), BM_LevelReplay, l)
            ->Iterations(3)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return rs::bench::runBenchmarks(argc, argv, [] { printTable(levels); });
}
