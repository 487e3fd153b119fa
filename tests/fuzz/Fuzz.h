#pragma once
// What the fuzz targets share. The game they feed: headless, an in-memory store, every type and
// system, and no way out of the process (links are never handed to xdg-open).
// A target makes a new one for every input, so nothing an input leaves behind
// (entities, stored keys, caches, clocks) changes what the next one does, and
// any input a run saves reproduces alone. Only what the shipped files say is carried
// from one game to the next (their templates and clip names, read once per process):
// the same files read again would give the same definitions.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/core/Settings.h"
#include "platform/store/ProgressStore.h"

namespace rs::fuzz {

// The shipped assets the games read (templates, scenes a behaviour asks for, clips).
inline const std::string kAssets = RS_SOURCE_DIR "/assets";

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A promise every input must keep: a broken one stops the run like a crash, with its reason.
inline void require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", promise);
    std::abort();
}

class FuzzGame {
public:
    // `settings` replaces what assets/settings.json says, before any system reads it.
    explicit FuzzGame(const Settings* settings = nullptr);
    ~FuzzGame();
    Game& game() { return *game_; }
    Game* operator->() { return game_.get(); }

    // Frames long enough that each runs at least one physics step.
    void frames(int n);
    // Marks every root entity there is now for destruction and runs the frame that deletes
    // them; nothing is held across it.
    void destroyAll();

private:
    HeadlessBackend backend_;
    ProgressStore store_;
    std::unique_ptr<Game> game_;
};

}  // namespace rs::fuzz
