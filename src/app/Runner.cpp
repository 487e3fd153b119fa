#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/StartFiles.h"
#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/core/StateReport.h"
#include "platform/data/Registry.h"
#include "platform/input/Demo.h"
#include "platform/input/Replay.h"
#include "platform/input/ReplayClick.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UiSystem.h"
#include "play/Keys.h"

namespace fs = std::filesystem;

#ifndef RS_DATADIR
#define RS_DATADIR "share"  // the build sets it from GNUInstallDirs
#endif

namespace {

std::string findAssets(const std::string& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Beside the game (a build), one up (a build folder in the source), or installed.
    if (!ec)
        for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
                           exe.parent_path().parent_path() / RS_DATADIR / "rollstomp/assets"})
            if (fs::is_directory(p / "scenes", ec)) return p.string();
    if (fs::is_directory("assets/scenes", ec)) return "assets";
#ifdef RS_SOURCE_ASSETS
    return RS_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace

int runGame(const Options& o, const rs::Registry& registry) {
    if (o.headless && !o.screenshot.empty()) {
        std::fprintf(stderr, "rollstomp: --screenshot needs the window (leave out --headless)\n");
        return 2;
    }

    // Every file is checked before the store and the window open: a bad one stops the run.
    rs::Replay replay;
    if (!o.replay.empty()) {
        std::string err;
        if (!replay.load(o.replay, &err)) {
            std::fprintf(stderr, "rollstomp: %s\n", err.c_str());
            return 3;
        }
    }
    rs::GameConfig config;
    config.assetsDir = findAssets(o.assets);
    if (std::string err; !checkStartFiles(config.assetsDir, err)) {
        std::fprintf(stderr, "rollstomp: %s\n", err.c_str());
        return 3;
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

    // The backend outlives the game: entities stop their sounds through it as the game ends.
    std::unique_ptr<rs::Backend> backend;
    rs::SdlBackend* window = nullptr;
    if (o.headless) {
        backend = std::make_unique<rs::HeadlessBackend>();
    } else {
        rs::SdlConfig sdl;
        sdl.assetsDir = config.assetsDir;
        sdl.width = o.windowWidth;
        sdl.height = o.windowHeight;
        sdl.fullscreen = store.get(keys::fullscreen) == 1;  // the player's setting, from the first frame
        std::string why;
        auto opened = rs::SdlBackend::create(sdl, &why);
        if (!opened) {
            std::fprintf(stderr, "rollstomp: %s (use --headless to run without one)\n", why.c_str());
            return 1;
        }
        window = opened.get();
        backend = std::move(opened);
    }
    config.seed = o.seed;
    rs::Game game(*backend, store, registry, config);
    installSystems(game);
    rs::ads(game).setMode(o.adPlaceholder ? rs::Ads::Mode::Placeholder : rs::Ads::Mode::Off);
    if (!o.trace.empty() && !game.trace().open(o.trace)) {
        std::fprintf(stderr, "rollstomp: cannot write trace file %s\n", o.trace.c_str());
        return 2;
    }

    std::string err;
    if (!game.loadSceneNow(o.scene, &err)) return 3;

    rs::ReplayRecorder recorder;
    // Everything that happens to the controls up to and during a frame is stamped with the
    // frame's start, which is when a replay applies it.
    double frameStart = 0;
    if (!o.record.empty()) {
        if (!recorder.open(o.record)) {
            std::fprintf(stderr, "rollstomp: cannot write %s\n", o.record.c_str());
            return 2;
        }
        // Whatever reaches the controls, from a device or a replay, is written down as it happens.
        // UI presses are written as "click #id" and on-screen buttons as the controls they hold;
        // the pointer, the fingers and a Submit the UI takes are left out, so playing the
        // recording back presses each button once.
        rs::UiSystem& ui = rs::uiSystem(game);
        game.devices().setListener([&](const std::string& path, float value) {
            if (path.rfind("<Touch>/", 0) == 0) return;
            if (ui.recordControl(path, value)) recorder.control(frameStart, path, value);
        });
        ui.setClickListener([&](const std::string& id, double time) { recorder.click(time, id); });
    }

    // A window without a limit plays until it is closed.
    const bool unlimited = window && !o.seconds && !o.frames && o.replay.empty();
    double limit = 10.0;
    if (o.seconds) limit = *o.seconds;
    else if (!o.replay.empty()) limit = replay.lastTime() + 3.0;
    long long frames = 0;
    auto click = [&](const std::string& id) {
        if (!o.record.empty()) recorder.click(game.time().unscaledTime, id);
        rs::clickReplayTarget(game, id);
    };
    // The window runs on real time, except while recording: then every frame is one --dt of
    // game time, as headless, so the recording replays headless to the same result.
    // A demo plays its replay on the same fixed step, so it plays out as it was written.
    const bool alwaysFixed = !window || !o.record.empty();
    const rs::DemoPlayer* demo = rs::demoPlayer(game);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now(), tick = last;
    while (!game.quitRequested()) {
        const bool framesDone = o.frames && frames >= *o.frames;
        const bool timeDone = !unlimited && (o.seconds || !o.frames) && game.time().unscaledTime >= limit - 1e-9;
        if (framesDone || timeDone) break;
        frameStart = game.time().unscaledTime;
        if (window) {
            // During a demo the window's input only ends it.
            if (!backend->pollEvents(rs::playerInput(game))) break;
            // In the background the game stands still (its own time scale and sound flag untouched).
            game.setSuspended(!backend->focused());
            if (game.suspended()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                last = tick = Clock::now();
                continue;
            }
            replay.apply(game.time().unscaledTime, game.devices(), click);
        } else {
            replay.apply(game.time().unscaledTime, game.devices(), click);
            if (!backend->pollEvents(rs::playerInput(game))) break;
        }
        const bool fixedStep = alwaysFixed || (demo && demo->playing());
        double dt = o.dt;
        const Clock::time_point now = Clock::now();
        if (!fixedStep) dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;  // a demo's end goes back to real time from here, not from its start
        game.frame(dt);
        ++frames;
        backend->present(game);
        if (o.printFirstFrame && frames == 1) {
            std::puts("first frame");
            std::fflush(stdout);  // read as it happens by start-up timing (scripts/startup-time)
        }
        if (window) {
            // Even where vsync is not honoured: never faster than real time while recording (a
            // person is playing), and at most 240 frames a second otherwise.
            const double least = fixedStep ? dt : 1.0 / 240;
            const Clock::time_point due = tick + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(least));
            if (Clock::now() < due) std::this_thread::sleep_until(due);
            tick = std::max(due, Clock::now() - std::chrono::milliseconds(100));
        }
    }
    if (game.quitRequested()) game.trace().event("quit", "");

    int code = 0;
    if (window && !o.screenshot.empty()) {
        std::string why;
        if (!window->saveScreenshot(game, o.screenshot, &why)) {
            std::fprintf(stderr, "rollstomp: %s\n", why.c_str());
            code = 1;
        }
    }

    if (store.dirty() && !store.flush()) {
        std::fprintf(stderr, "rollstomp: progress could not be saved: %s\n", store.error().c_str());
        code = 5;
    }
    if (o.printStore)
        for (auto& [k, v] : store.all()) std::printf("%s=%d\n", k.c_str(), v);
    if (o.printState) std::fputs(rs::stateReport(game).c_str(), stdout);
    return code;
}
