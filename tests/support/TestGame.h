#pragma once
// A whole game on the headless backend with an in-memory store, for tests.
// Tests drive it through the same loop the game uses.

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/data/Registry.h"
#include "platform/store/ProgressStore.h"

namespace rs::test {

class TestGame {
public:
    // `extra` registers the test's own types (not listed by the game); `storePath` keeps the
    // progress in a file (another TestGame on it later is the game started again).
    explicit TestGame(std::function<void(Registry&)> extra = {}, std::string assets = RS_SOURCE_DIR "/assets",
                      const std::string& storePath = ":memory:");
    ~TestGame();

    Game& game() { return *game_; }
    Game* operator->() { return game_.get(); }
    ProgressStore& store() { return store_; }
    HeadlessBackend& backend() { return backend_; }
    Registry& registry() { return registry_; }

    // Writes `json` to a temporary scene file and loads it; false (with the message) on failure.
    bool load(const std::string& json, std::string* error = nullptr, const std::string& name = "fixture");
    bool loadFile(const std::string& path, std::string* error = nullptr);

    void frames(int n, double dt = 1.0 / 60.0);
    void seconds(double s, double dt = 1.0 / 60.0);
    Entity* byId(const std::string& id) { return game_->scene().findById(id); }
    template <class T>
    T* get(const std::string& id) {
        Entity* e = byId(id);
        return e ? e->get<T>() : nullptr;
    }
    std::string tempDir() const { return dir_; }

private:
    Registry registry_;
    HeadlessBackend backend_;
    ProgressStore store_;
    std::unique_ptr<Game> game_;
    std::string dir_;
};

}  // namespace rs::test
