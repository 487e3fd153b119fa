// What drawing costs: the test scene's frame turned into triangles (no
// display needed), and the whole frame drawn in a window (needs an X
// display, e.g. under Xvfb: `xvfb-run -s "-screen 0 1600x1000x24" build/bench/bench_render`).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameTypes.h"
#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Game.h"
#include "platform/data/Registry.h"
#include "platform/render/Frame.h"
#include "platform/render/Geometry.h"
#include "platform/render/MeshCache.h"
#include "platform/store/ProgressStore.h"
#include "player/CatControl.h"
#include "support/BenchGame.h"

namespace {

constexpr const char* kAssets = RS_SOURCE_DIR "/assets";

// The test scene (the ball's playground) a second into its replay's run: the ball rolling, the shuttle moving.
struct Playground {
    rs::Registry registry;
    rs::ProgressStore store;
    std::unique_ptr<rs::Game> game;
    explicit Playground(rs::Backend& backend) {
        registerAllTypes(registry);
        store.open(":memory:");
        game = std::make_unique<rs::Game>(backend, store, registry, rs::GameConfig{kAssets, 1});
        game->log().setQuiet(true);
        installSystems(*game);
        ok = game->loadSceneNow("TestScene");
        game->devices().press("<Keyboard>/rightArrow");
        for (int i = 0; i < 60; ++i) game->frame(1.0 / 60);
    }
    bool ok = false;
};

// The frame's draw list turned into triangles: every shape made afresh (`cached` 0), or, as
// the window does, each made once and placed again (1).
void BM_PlaygroundToTriangles(benchmark::State& state) {
    rs::HeadlessBackend backend;
    Playground pg(backend);
    if (!pg.ok) return state.SkipWithError("the test scene did not load");
    const bool cached = state.range(0) != 0;
    rs::DrawList list;
    rs::Mesh mesh;
    rs::MeshCache meshes;
    size_t triangles = 0;
    for (auto _ : state) {
        rs::collectFrame(*pg.game, list);
        mesh.clear();
        const auto& commands = list.commands();
        for (size_t i = 0; i < commands.size(); ++i) {
            if (cached)
                rs::placeMesh(commands[i], meshes.shape(i, commands[i]), mesh);
            else
                rs::tessellate(commands[i], mesh);
        }
        meshes.endFrame(commands.size());
        triangles = mesh.triangles();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["commands"] = double(list.commands().size());
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_PlaygroundToTriangles)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// "ilevel1" at its start: the HUD, its signpost and a hint kept in the play area below the HUD
// (wrapped once, then placed every frame), gathered into the draw list.
void BM_Level1DrawList(benchmark::State& state) {
    rs::HeadlessBackend backend;
    rs::Registry registry;
    registerAllTypes(registry);
    rs::ProgressStore store;
    store.open(":memory:");
    rs::Game game(backend, store, registry, rs::GameConfig{kAssets, 1});
    game.log().setQuiet(true);
    installSystems(game);
    if (!game.loadSceneNow("ilevel1")) return state.SkipWithError("ilevel1 did not load");
    for (int i = 0; i < 60; ++i) game.frame(1.0 / 60);
    rs::DrawList list;
    for (auto _ : state) {
        rs::collectFrame(game, list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.counters["commands"] = double(list.commands().size());
}
BENCHMARK(BM_Level1DrawList)->Unit(benchmark::kMicrosecond);

// A world-1 background (@backdrop: the fitted sky, the sun's fade, the mist, three tile strips
// and the hill loop) under a camera, the ball rolling right all the time: one frame and its
// draw list, beside the same scene without the background (argument 0).
void BM_BackdropFrame(benchmark::State& state) {
    const bool withBackdrop = state.range(0) != 0;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("rollstomp-backdrop-bench-" + std::to_string(withBackdrop) + ".json")).string();
    std::ofstream(path) << std::string(R"({"entities":[
        {"id":"cam","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":6}]},)") +
                               (withBackdrop ? R"({"id":"sky","template":"@backdrop","parent":"#cam"},)" : "") +
                               R"({"id":"ball","tag":"p","components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider"},
            {"type":"CatControl","enabled":false}]}]})";
    rs::bench::BenchGame g;
    g->log().setQuiet(true);
    if (!g->loadSceneNow(path)) return state.SkipWithError("the background scene did not load");
    CatControl& ball = *g->findTagged("p")->get<CatControl>();
    rs::DrawList list;
    for (auto _ : state) {
        ball.newX = 1;
        g->frame(1.0 / 60);
        rs::collectFrame(*g.game, list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.counters["commands"] = double(list.commands().size());
    std::filesystem::remove(path);
}
BENCHMARK(BM_BackdropFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One frame as the window runs it: the game's frame, then drawing and presenting (vsync off).
void BM_PlaygroundFrameInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY: run under Xvfb");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    rs::SdlConfig config;
    config.assetsDir = kAssets;
    config.vsync = false;
    std::string why;
    auto backend = rs::SdlBackend::create(config, &why);
    if (!backend) return state.SkipWithError(why.c_str());
    Playground pg(*backend);
    if (!pg.ok) return state.SkipWithError("the test scene did not load");
    for (auto _ : state) {
        backend->pollEvents(pg.game->devices());
        pg.game->frame(1.0 / 60);
        backend->present(*pg.game);
    }
    state.SetLabel(std::string(backend->rendererName()) + " " + std::to_string(backend->pixelWidth()) + "x" +
                   std::to_string(backend->pixelHeight()));
}
BENCHMARK(BM_PlaygroundFrameInWindow)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
