/*
 * Translates between the player's choices and the numbers in the store, and applies them each
 * frame. The setters write only to the store; beginFrame reads it back and passes the values to
 * sound, touch buttons and window. Full screen also flows from the window to the store, and two
 * remembered fields tell which side changed.
 */
#include "platform/services/PlayerSettings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/TouchControl.h"

namespace rs {

// A stored 3 gives 7 steps; an out-of-range 14 is held to 10 and gives 0.
int PlayerSettings::steps(const std::string& key) const {
    return kVolumeSteps - std::clamp(game_.store().get(key), 0, kVolumeSteps);
}

void PlayerSettings::setSteps(const std::string& key, int steps) {
    game_.store().set(key, kVolumeSteps - std::clamp(steps, 0, kVolumeSteps));
}

int PlayerSettings::musicSteps() const { return steps(keys_.musicDown); }
int PlayerSettings::effectsSteps() const { return steps(keys_.effectsDown); }
bool PlayerSettings::fullscreen() const { return game_.store().get(keys_.fullscreen) == 1; }

int PlayerSettings::touchControls() const {
    const int32_t v = game_.store().get(keys_.touchControls);
    // Out of range falls back to 0, not to the nearest mode: a stored 7 reads as 0. The result
    // indexes the three-entry table in beginFrame.
    return v >= 0 && v <= 2 ? v : 0;
}

void PlayerSettings::setMusicSteps(int s) { setSteps(keys_.musicDown, s); }
void PlayerSettings::setEffectsSteps(int s) { setSteps(keys_.effectsDown, s); }
void PlayerSettings::setFullscreen(bool on) { game_.store().set(keys_.fullscreen, on ? 1 : 0); }
void PlayerSettings::setTouchControls(int mode) { game_.store().set(keys_.touchControls, std::clamp(mode, 0, 2)); }

void PlayerSettings::beginFrame(Game& game) {
    if (auto* audio = game.system<AudioSystem>()) {
        audio->setMusicVolume(float(musicSteps()) / kVolumeSteps);
        audio->setEffectsVolume(float(effectsSteps()) / kVolumeSteps);
    }
    if (auto* touch = game.system<TouchControlSystem>()) {
        constexpr TouchControlSystem::Shown shown[] = {TouchControlSystem::Shown::Automatic, TouchControlSystem::Shown::Always,
                                                       TouchControlSystem::Shown::Never};
        touch->setShown(shown[touchControls()]);
    }
    // The store asks for a change: the window follows. The window changed by itself: the store follows.
    Backend& backend = game.backend();
    const int wanted = fullscreen() ? 1 : 0;
    // The initial -1 matches neither 0 nor 1, so on the first frame the stored choice wins over
    // the window's state.
    if (wanted != fullscreenSet_) {
        if (backend.fullscreen() != bool(wanted)) backend.setFullscreen(wanted);
        // Recorded even if the window did not follow, so the request is not repeated every frame.
        fullscreenSet_ = wanted;
    } else if (backend.fullscreen() != fullscreenSeen_ && backend.fullscreen() != bool(wanted)) {
        // Updated together with the store, or the next frame would take the stored value for a new
        // request.
        fullscreenSet_ = backend.fullscreen() ? 1 : 0;
        setFullscreen(backend.fullscreen());
    }
    // Read again after any switch made above, so that it does not count as the window's own change
    // next frame.
    fullscreenSeen_ = backend.fullscreen();
}

}  // namespace rs
