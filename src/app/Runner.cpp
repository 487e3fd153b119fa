#include "app/Runner.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/core/StateReport.h"
#include "platform/data/Registry.h"
#include "platform/input/Replay.h"
#include "platform/store/ProgressStore.h"

namespace fs = std::filesystem;

namespace {

std::string findAssets(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                           exe.parent_path().parent_path() / "share/rollstomp/assets"})
            if (fs::is_directory(p / "scenes", ec)) return p.string();
    if (fs::is_directory("assets/scenes", ec)) return "assets";
#ifdef RS_SOURCE_ASSETS
    return RS_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

// A replay's "click #id" presses whatever on that entity answers to "click".
void clickEntity(rs::Game& game, const std::string& id) {
    rs::Entity* e = game.scene().findById(id);
    if (!e || !e->activeInHierarchy()) {
        game.log().error("replay: no active entity '" + id + "' to click");
        return;
    }
    for (const auto& c : e->components())
        if (rs::invokeOperation(*c, "click")) {
            game.trace().event("click", "#" + id);
            return;
        }
    game.log().error("replay: entity '" + id + "' has nothing to click");
}

}  // namespace

int runGame(const Options& o, const rs::Registry& registry) {
    if (!o.headless) {
        std::fprintf(stderr, "rollstomp: the window arrives in a later version; use --headless\n");
        return 2;
    }

    rs::Replay replay;
    if (!o.replay.empty()) {
        std::string err;
        if (!replay.load(o.replay, &err)) {
            std::fprintf(stderr, "rollstomp: %s\n", err.c_str());
            return 2;
        }
    }

    rs::ProgressStore store;
    const std::string storePath = o.store.empty() ? rs::ProgressStore::defaultPath() : o.store;
    auto opened = store.open(storePath);
    switch (opened.status) {
        case rs::ProgressStore::OpenStatus::Ok: break;
        case rs::ProgressStore::OpenStatus::MovedAside: std::fprintf(stderr, "rollstomp: %s\n", opened.message.c_str()); break;
        case rs::ProgressStore::OpenStatus::InUse: std::fprintf(stderr, "rollstomp: %s\n", opened.message.c_str()); return 4;
        case rs::ProgressStore::OpenStatus::Failed:
            std::fprintf(stderr, "rollstomp: %s\n", opened.message.c_str());
            return 1;
    }

    auto backend = std::make_unique<rs::HeadlessBackend>();
    rs::GameConfig config;
    config.assetsDir = findAssets(o.assets);
    config.seed = o.seed;
    rs::Game game(*backend, store, registry, config);
    installSystems(game);
    if (!o.trace.empty() && !game.trace().open(o.trace)) {
        std::fprintf(stderr, "rollstomp: cannot write trace file %s\n", o.trace.c_str());
        return 2;
    }

    std::string err;
    if (!game.loadSceneNow(o.scene, &err)) return 3;

    rs::ReplayRecorder recorder;
    if (!o.record.empty()) {
        if (!recorder.open(o.record)) {
            std::fprintf(stderr, "rollstomp: cannot write %s\n", o.record.c_str());
            return 2;
        }
        // Whatever reaches the controls, from a device or a replay, is written down as it happens.
        game.devices().setListener([&](const std::string& path, float value) {
            recorder.control(game.time().unscaledTime, path, value);
        });
    }

    double limit = 10.0;
    if (o.seconds) limit = *o.seconds;
    else if (!o.replay.empty()) limit = replay.lastTime() + 3.0;
    long long frames = 0;
    auto click = [&](const std::string& id) { clickEntity(game, id); };
    while (!game.quitRequested()) {
        const bool framesDone = o.frames && frames >= *o.frames;
        const bool timeDone = (o.seconds || !o.frames) && game.time().unscaledTime >= limit - 1e-9;
        if (framesDone || timeDone) break;
        replay.apply(game.time().unscaledTime, game.devices(), click);
        if (!backend->pollEvents(game.devices())) break;
        game.frame(o.dt);
        ++frames;
    }
    if (game.quitRequested()) game.trace().event("quit", "");

    if (store.dirty() && !store.flush()) std::fprintf(stderr, "rollstomp: progress not saved: %s\n", store.error().c_str());
    if (o.printStore)
        for (auto& [k, v] : store.all()) std::printf("%s=%d\n", k.c_str(), v);
    if (o.printState) std::fputs(rs::stateReport(game).c_str(), stdout);
    return 0;
}
