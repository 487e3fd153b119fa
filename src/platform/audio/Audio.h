#pragma once
// Per-entity audio sources and the listener (master volume and pause flag,
// which last until the app ends and are never saved). The player's music and
// effects volumes (0..1, kept by PlayerSettings) scale every loop and every
// one-shot on top of the source's own volume.
//
// A source plays one-shots on request. A source with `loop` and a `clip`
// plays that clip over and over while its entity is active (music; a
// persistent entity keeps it going across scene loads); several may play at
// once. `playOnAwake` without `loop` plays the clip once on activation.
// Its volume reaches the one-shots it is still playing, and a source switched
// off stops its loop and its one-shots and plays nothing until switched on.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Roster.h"
#include "platform/core/System.h"
#include "platform/core/TemplateRef.h"

namespace rs {

class AudioSource;

class AudioSystem final : public System {
public:
    explicit AudioSystem(Game& game) : game_(game) {}
    float masterVolume() const { return volume_; }
    void setMasterVolume(float v);
    bool paused() const { return paused_; }
    void setPaused(bool p);
    float musicVolume() const { return music_; }
    float effectsVolume() const { return effects_; }
    // Loops, and the one-shots still sounding, follow after the frame hooks.
    void setMusicVolume(float v);
    void setEffectsVolume(float v);
    // Every request is traced, also while muted or paused, so tests can see it.
    void playOneShot(AudioSource& source, const ClipRef& clip, float scale);
    // A one-shot of no source (a button's click), at the effects volume.
    void playOneShot(const ClipRef& clip, const std::string& entityId);

    // Music sources: started and stopped with their entity; field changes
    // (clip, loop, volume) are picked up after the frame hooks.
    void sourceActivated(AudioSource& s);
    void sourceDeactivated(AudioSource& s);
    void sourceSwitched(AudioSource& s);  // enabled or disabled
    void sourceVolumeChanged(AudioSource& s);
    void lateUpdate(Game&) override;
    size_t loopsPlaying() const;

private:
    void refreshLoop(AudioSource& s);
    void stopLoop(AudioSource& s);

    Game& game_;
    float volume_ = 1;
    float music_ = 1, effects_ = 1;
    bool paused_ = false;
    int nextLoopId_ = 1;
    int nextSourceKey_ = 1;
    Roster<AudioSource> sources_;  // the active ones
};

class AudioSource final : public Component {
public:
    float volume = 1;
    bool loop = false;
    ClipRef clip;  // the looping clip (music), if any
    bool playOnAwake = false;

    void reflect(Reflect& r) override;
    void onActivated() override;
    void onDeactivated() override;
    // Plays nothing while the source is switched off (the request is traced as muted).
    void playOneShot(const ClipRef& clip, float volumeScale = 1);
    bool isPlayingLoop() const { return loopId_ != 0; }
    // At once, also for the one-shots playing now (a plain write of `volume` is seen after the frame hooks).
    void setVolume(float v);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);

private:
    friend class AudioSystem;
    bool enabled_ = true;
    int loopId_ = 0;  // the backend's loop while music plays
    std::string loopClip_;
    float loopVolume_ = 1;
    int key_ = 0;             // the backend's name for this source, once it has played a one-shot
    float oneShotVolume_ = 1;  // the volume its one-shots were last given
    int place_ = -1;           // in the audio system's list while active
};

}  // namespace rs
