#pragma once
// The whole game on the headless backend with an in-memory store, as the
// runner assembles it, for the benchmarks.

#include <functional>

#include "app/GameTypes.h"
#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/data/Registry.h"
#include "platform/store/ProgressStore.h"

struct BenchGame {
    rs::Registry registry;
    rs::HeadlessBackend backend;
    rs::ProgressStore store;
    rs::Game game;

    // `extra` registers the benchmark's own types before the game is made.
    explicit BenchGame(const std::function<void(rs::Registry&)>& extra = {})
        : registry(registered(extra)), game(backend, openStore(store), registry, {RS_SOURCE_DIR "/assets", 1}) {
        installSystems(game);
    }

private:
    static rs::Registry registered(const std::function<void(rs::Registry&)>& extra) {
        rs::Registry r;
        registerAllTypes(r);
        if (extra) extra(r);
        return r;
    }
    static rs::ProgressStore& openStore(rs::ProgressStore& s) {
        s.open(":memory:");
        return s;
    }
};
