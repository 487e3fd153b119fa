#include "platform/audio/Audio.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

namespace {
std::string describe(const std::string& clip, const std::string& source, float volume) {
    char detail[256];
    std::snprintf(detail, sizeof detail, "%s source=#%s volume=%g", clip.c_str(), source.c_str(), volume);
    return detail;
}
}  // namespace

void AudioSystem::setMasterVolume(float v) {
    volume_ = v;
    game_.backend().setMasterVolume(v);
}

void AudioSystem::setPaused(bool p) {
    paused_ = p;
    game_.backend().setSoundPaused(p);
}

void AudioSystem::playOneShot(AudioSource& s, const ClipRef& clip, float scale) {
    if (!clip) return;
    const float volume = s.volume * scale;
    if (!s.enabled_) {
        game_.trace().event("sound-muted", describe(clip.name, s.entity().id(), volume));
        return;
    }
    if (s.key_ == 0) s.key_ = nextSourceKey_++;
    s.oneShotVolume_ = s.volume;
    game_.trace().event("sound", describe(clip.name, s.entity().id(), volume));
    game_.backend().playOneShot({clip.name, s.entity().id(), volume, s.key_, scale});
}

void AudioSystem::sourceSwitched(AudioSource& s) {
    if (!s.enabled_ && s.key_ != 0) game_.backend().stopSource(s.key_);
    refreshLoop(s);
}

void AudioSystem::sourceVolumeChanged(AudioSource& s) {
    if (s.key_ != 0 && s.oneShotVolume_ != s.volume) {
        s.oneShotVolume_ = s.volume;
        game_.backend().setSourceVolume(s.key_, s.volume);
    }
    refreshLoop(s);
}

void AudioSystem::sourceActivated(AudioSource& s) {
    if (std::none_of(sources_.begin(), sources_.end(), [&](const Ref<AudioSource>& r) { return r.get() == &s; }))
        sources_.push_back(Ref<AudioSource>(&s));
    refreshLoop(s);
}

void AudioSystem::sourceDeactivated(AudioSource& s) {
    stopLoop(s);
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
}

void AudioSystem::lateUpdate(Game&) {
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) sourceVolumeChanged(*s);
}

size_t AudioSystem::loopsPlaying() const {
    return size_t(std::count_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return r && r->loopId_ != 0; }));
}

void AudioSystem::refreshLoop(AudioSource& s) {
    const bool wanted = s.enabled_ && s.loop && s.clip && s.entity().activeInHierarchy() && !s.entity().pendingDestroy() &&
                        s.lifetime().alive();
    if (s.loopId_ != 0 && (!wanted || s.loopClip_ != s.clip.name)) stopLoop(s);
    if (!wanted) return;
    if (s.loopId_ == 0) {
        s.loopId_ = nextLoopId_++;
        s.loopClip_ = s.clip.name;
        s.loopVolume_ = s.volume;
        game_.trace().event("music", "start " + describe(s.clip.name, s.entity().id(), s.volume));
        game_.backend().startLoop(s.loopId_, {s.clip.name, s.entity().id(), s.volume});
    } else if (s.loopVolume_ != s.volume) {
        s.loopVolume_ = s.volume;
        game_.backend().setLoopVolume(s.loopId_, s.volume);
    }
}

void AudioSystem::stopLoop(AudioSource& s) {
    if (s.loopId_ == 0) return;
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
    if (playOnAwake && !loop && clip && enabled_) playOneShot(clip);
}

void AudioSource::onDeactivated() {
    if (auto* audio = game().system<AudioSystem>()) audio->sourceDeactivated(*this);
}

void AudioSource::playOneShot(const ClipRef& c, float volumeScale) {
    if (auto* audio = game().system<AudioSystem>()) audio->playOneShot(*this, c, volumeScale);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (auto* audio = game().system<AudioSystem>()) audio->sourceVolumeChanged(*this);
}

void AudioSource::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (auto* audio = game().system<AudioSystem>()) audio->sourceSwitched(*this);
}

}  // namespace rs
