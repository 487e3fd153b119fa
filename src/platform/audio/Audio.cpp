/*
 * Keeps the backend's loops and one-shots in step with the audio sources. AudioSource methods look
 * up the AudioSystem and pass the work on, doing nothing if there is none. Each source remembers
 * what the backend was last told (loop id, clip, volumes), and refreshLoop and sourceVolumeChanged
 * compare that with the fields and send only differences. lateUpdate repeats the comparison for
 * the active sources, which is how plain field writes take effect.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

namespace {
std::string describe(const std::string& clip, const std::string& source, float volume) {
    char detail[256];
    // Text past 255 characters is cut off, so a very long clip name or id can lose the end of the
    // trace line.
    std::snprintf(detail, sizeof detail, "%s source=#%s volume=%g", clip.c_str(), source.c_str(), volume);
    return detail;
}
}  // namespace

void AudioSystem::setMasterVolume(float v) {
    volume_ = v;
    game_.backend().setMasterVolume(v);
}

// 2.5 becomes 1 and -1 becomes 0. Clamping would let NaN through, so any non-finite value gives
// full volume instead.
void AudioSystem::setMusicVolume(float v) { music_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

void AudioSystem::setEffectsVolume(float v) { effects_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

void AudioSystem::setPaused(bool p) {
    paused_ = p;
    game_.backend().setSoundPaused(p);
}

void AudioSystem::playOneShot(AudioSource& s, const ClipRef& clip, float scale) {
    if (!clip) return;
    // Source 0.5, effects 0.8 and scale 0.5 play at 0.2.
    const float volume = s.volume * effects_ * scale;
    if (!s.enabled_) {
        game_.trace().event("sound-muted", describe(clip.name, s.entity().id(), volume));
        return;
    }
    // 0 means no key yet. The key is given at the first one-shot and then kept, so one call can
    // stop or re-level the source's one-shots.
    if (s.key_ == 0) s.key_ = nextSourceKey_++;
    // Remembered without the scale, because sourceVolumeChanged compares and sends it without one;
    // the scale goes to the backend separately.
    s.oneShotVolume_ = s.volume * effects_;
    game_.trace().event("sound", describe(clip.name, s.entity().id(), volume));
    game_.backend().playOneShot({clip.name, s.entity().id(), volume, s.key_, scale});
}

void AudioSystem::playOneShot(const ClipRef& clip, const std::string& entityId) {
    if (!clip) return;
    game_.trace().event("sound", describe(clip.name, entityId, effects_));
    // No source key is passed, so sourceVolumeChanged does not reach this sound later.
    game_.backend().playOneShot({clip.name, entityId, effects_});
}

void AudioSystem::sourceSwitched(AudioSource& s) {
    // The backend knows the source only once it has a key. The loop is left to refreshLoop, which
    // also starts it again on switching on.
    if (!s.enabled_ && s.key_ != 0) game_.backend().stopSource(s.key_);
    refreshLoop(s);
}

// Also when the player's effects volume changed: the one-shots still sounding follow.
void AudioSystem::sourceVolumeChanged(AudioSource& s) {
    const float volume = s.volume * effects_;
    // The comparison keeps the per-frame call from lateUpdate from sending an unchanged volume.
    if (s.key_ != 0 && s.oneShotVolume_ != volume) {
        s.oneShotVolume_ = volume;
        game_.backend().setSourceVolume(s.key_, volume);
    }
    refreshLoop(s);
}

void AudioSystem::sourceActivated(AudioSource& s) {
    sources_.add(s, s.place_);
    refreshLoop(s);
}

void AudioSystem::sourceDeactivated(AudioSource& s) {
    // Stopped directly rather than through refreshLoop, whose answer depends on the entity's state
    // at this moment. One-shots are not stopped here.
    stopLoop(s);
    sources_.remove(s.place_);
}

void AudioSystem::lateUpdate(Game&) {
    sources_.compact([](AudioSource& s) -> int& { return s.place_; });
    for (size_t i = 0; i < sources_.items().size(); ++i)
        if (AudioSource* s = sources_.items()[i].get()) sourceVolumeChanged(*s);
}

size_t AudioSystem::loopsPlaying() const {
    const auto& all = sources_.items();
    return size_t(std::count_if(all.begin(), all.end(), [](const Ref<AudioSource>& r) { return r && r->loopId_ != 0; }));
}

void AudioSystem::refreshLoop(AudioSource& s) {
    // The entity and lifetime checks keep a loop from starting on something that is going away.
    const bool wanted = s.enabled_ && s.loop && s.clip && s.entity().activeInHierarchy() && !s.entity().pendingDestroy() &&
                        s.lifetime().alive();
    // When the clip changes, the old loop stops here and the id becomes 0, so the branch below
    // starts the new clip in the same call.
    if (s.loopId_ != 0 && (!wanted || s.loopClip_ != s.clip.name)) stopLoop(s);
    if (!wanted) return;
    const float volume = s.volume * music_;
    if (s.loopId_ == 0) {
        // Each start takes a fresh id, so a restarted loop is never mistaken for the one before.
        s.loopId_ = nextLoopId_++;
        s.loopClip_ = s.clip.name;
        s.loopVolume_ = volume;
        game_.trace().event("music", "start " + describe(s.clip.name, s.entity().id(), volume));
        game_.backend().startLoop(s.loopId_, {s.clip.name, s.entity().id(), volume});
    } else if (s.loopVolume_ != volume) {
        s.loopVolume_ = volume;
        game_.backend().setLoopVolume(s.loopId_, volume);
    }
}

void AudioSystem::stopLoop(AudioSource& s) {
    if (s.loopId_ == 0) return;
    // Names the remembered clip, since the source's clip field may already hold the next one.
    game_.trace().event("music", "stop " + s.loopClip_ + " source=#" + s.entity().id());
    game_.backend().stopLoop(s.loopId_);
    s.loopId_ = 0;
    s.loopClip_.clear();
}

void AudioSource::reflect(Reflect& r) {
    r("volume", volume)("loop", loop)("clip", clip)("playOnAwake", playOnAwake)("enabled", enabled_);
}

void AudioSource::onActivated() {
    auto* audio = game().system<AudioSystem>();
    if (!audio) return;
    audio->sourceActivated(*this);
    // A looping source was already started by sourceActivated, so it is left out to avoid playing
    // the clip twice. A source that is off here does not make up for it when switched on later.
    if (playOnAwake && !loop && clip && enabled_) playOneShot(clip);
}

void AudioSource::onDeactivated() {
    if (auto* audio = game().system<AudioSystem>()) audio->sourceDeactivated(*this);
}

void AudioSource::playOneShot(const ClipRef& c, float volumeScale) {
    if (auto* audio = game().system<AudioSystem>()) audio->playOneShot(*this, c, volumeScale);
}

void AudioSource::setVolume(float v) {
    // Stored even without an audio system; a later one-shot or refresh reads it from the field.
    volume = v;
    if (auto* audio = game().system<AudioSystem>()) audio->sourceVolumeChanged(*this);
}

void AudioSource::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (auto* audio = game().system<AudioSystem>()) audio->sourceSwitched(*this);
}

}  // namespace rs
