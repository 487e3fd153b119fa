#include "platform/audio/Audio.h"

#include <cstdio>

#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

void AudioSystem::setMasterVolume(float v) {
    volume_ = v;
    game_.backend().setMasterVolume(v);
}

void AudioSystem::setPaused(bool p) {
    paused_ = p;
    game_.backend().setSoundPaused(p);
}

void AudioSystem::playOneShot(const ClipRef& clip, const std::string& sourceId, float volume) {
    if (!clip) return;
    char detail[256];
    std::snprintf(detail, sizeof detail, "%s source=#%s volume=%g", clip.name.c_str(), sourceId.c_str(), volume);
    game_.trace().event("sound", detail);
    game_.backend().playOneShot({clip.name, sourceId, volume});
}

void AudioSource::reflect(Reflect& r) { r("volume", volume)("loop", loop)("clip", clip)("playOnAwake", playOnAwake); }

void AudioSource::playOneShot(const ClipRef& c, float volumeScale) {
    if (auto* audio = game().system<AudioSystem>()) audio->playOneShot(c, entity().id(), volume * volumeScale);
}

}  // namespace rs
