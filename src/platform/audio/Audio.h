#pragma once
// Per-entity audio sources and the listener (master volume and pause flag,
// which last until the app ends and are never saved).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/System.h"
#include "platform/core/TemplateRef.h"

namespace rs {

class AudioSystem final : public System {
public:
    explicit AudioSystem(Game& game) : game_(game) {}
    float masterVolume() const { return volume_; }
    void setMasterVolume(float v);
    bool paused() const { return paused_; }
    void setPaused(bool p);
    // Every request is traced, also while muted or paused, so tests can see it.
    void playOneShot(const ClipRef& clip, const std::string& sourceId, float volume);

private:
    Game& game_;
    float volume_ = 1;
    bool paused_ = false;
};

class AudioSource final : public Component {
public:
    float volume = 1;
    bool loop = false;
    ClipRef clip;  // the looping clip (music), if any
    bool playOnAwake = false;

    void reflect(Reflect& r) override;
    void playOneShot(const ClipRef& clip, float volumeScale = 1);
};

}  // namespace rs
