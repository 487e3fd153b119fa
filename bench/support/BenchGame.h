#pragma once
// The whole game on the headless backend with an in-memory store, as the
// benchmarks set it up: every type registered, every system installed.

#include <functional>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/data/Registry.h"
#include "platform/store/ProgressStore.h"

namespace rs::bench {

struct BenchGame {
    Registry registry;
    HeadlessBackend backend;
    ProgressStore store;
    std::unique_ptr<Game> game;

    // `extra` registers the benchmark's own behaviours.
    explicit BenchGame(const std::function<void(Registry&)>& extra = {}, const std::string& assets = RS_SOURCE_DIR "/assets") {
        registerAllTypes(registry);
        if (extra) extra(registry);
        store.open(":memory:");
        game = std::make_unique<Game>(backend, store, registry, GameConfig{assets, 1});
        installSystems(*game);
    }
    Game* operator->() { return game.get(); }
};

}  // namespace rs::bench
