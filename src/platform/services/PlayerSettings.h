#pragma once
// The player's settings, kept in the progress store under keys the game names
// (every key reads 0 for the default), put to work every frame: the music and
// effects volumes, full screen, and when the on-screen buttons show. A change
// of full screen made at the window (F11, Alt+Enter) is kept the same way.

#include <string>

#include "platform/core/System.h"

namespace rs {

class Game;

struct PlayerSettingsKeys {
    std::string musicDown;     // the music volume, in tenths below full: 0 full .. 10 silent
    std::string effectsDown;   // the same for every one-shot sound
    std::string fullscreen;    // 1 full screen, 0 a window
    std::string touchControls;  // the on-screen buttons: 0 automatic, 1 on, 2 off
};

class PlayerSettings final : public System {
public:
    static constexpr int kVolumeSteps = 10;

    PlayerSettings(Game& game, PlayerSettingsKeys keys) : game_(game), keys_(std::move(keys)) {}
    const PlayerSettingsKeys& keys() const { return keys_; }

    // The stored values, held to their range.
    int musicSteps() const;    // 0 .. kVolumeSteps, kVolumeSteps being full
    int effectsSteps() const;
    bool fullscreen() const;
    int touchControls() const;  // 0 automatic, 1 on, 2 off

    void setMusicSteps(int steps);
    void setEffectsSteps(int steps);
    void setFullscreen(bool on);
    void setTouchControls(int mode);

    void beginFrame(Game&) override;

private:
    int steps(const std::string& key) const;
    void setSteps(const std::string& key, int steps);

    Game& game_;
    PlayerSettingsKeys keys_;
    int fullscreenSet_ = -1;  // what was last asked of the window; -1 nothing yet
    bool fullscreenSeen_ = false;  // what the window said at the last frame
};

}  // namespace rs
