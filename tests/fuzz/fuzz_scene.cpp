// Feeds arbitrary bytes to the scene loader: it must refuse or build, never crash,
// and whatever it builds must survive a frame and its own destruction.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "app/Systems.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/data/Content.h"
#include "platform/data/Registry.h"
#include "platform/store/ProgressStore.h"

namespace {
struct World {
    rs::Registry registry;
    rs::HeadlessBackend backend;
    rs::ProgressStore store;
    std::unique_ptr<rs::Game> game;
    World() {
        registerAllTypes(registry);
        store.open(":memory:");
        game = std::make_unique<rs::Game>(backend, store, registry, rs::GameConfig{RS_SOURCE_DIR "/assets", 1});
        game->log().setQuiet(true);
        installSystems(*game);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World w;
    std::string text(reinterpret_cast<const char*>(data), size);
    rs::Content::Built built = w.game->content().buildSceneText(text, "fuzz.json");
    if (built.ok) {
        w.game->makeLive(built.roots);
        w.game->frame(1.0 / 60);
        for (rs::Entity* e : built.roots) w.game->destroy(e);
        w.game->frame(1.0 / 60);
    }
    return 0;
}
