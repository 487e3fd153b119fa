#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backend/SdlInternal.h"

namespace rs::sdl {

namespace {
constexpr int kChannels = 32;
constexpr int kMusicChannels = 8;  // reserved for loops: one-shots never take them
constexpr int kEffectsGroup = 1;

void dropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors to stderr while SDL looks for a device ("Unknown PCM default"
// on a machine without a sound card); the one line the game says about it is enough. SDL
// loads the same library later and finds the handler set. No ALSA, nothing to quiet.
void quietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&dropAlsaMessage);
}
}  // namespace

Audio::~Audio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::open(const std::string& assetsDir, std::string& why) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Exactly our format: the mixer converts for the device, so clips can be handed over as they are.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        // The subsystem stays until SDL_Quit: closing its drivers again would cost the start
        // more than opening them did.
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    Mix_GroupChannels(kMusicChannels, kChannels - 1, kEffectsGroup);
    // The runner has checked the file at start; a test's window may still find it wrong.
    std::string problem;
    ClipLibrary library;
    if (!library.load(assetsDir + "/sounds/clips.json", &problem))
        std::fprintf(stderr, "rollstomp: warning: %s; every clip plays silently\n", problem.c_str());
    clips_ = std::make_unique<ClipWorker>(std::move(library));
    open_ = true;
    return true;
}

int Audio::mixVolume(float v) {
    if (!std::isfinite(v)) return 0;
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* Audio::chunk(const std::string& clip, bool wait) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    const ClipWorker::Samples* pcm = nullptr;
    if (clips_->knows(clip)) {
        pcm = wait ? clips_->now(clip) : clips_->ready(clip);
        if (!pcm) return nullptr;  // still being made
    }
    if (!pcm || pcm->empty()) {
        if (std::find(missing_.begin(), missing_.end(), clip) == missing_.end()) {
            missing_.push_back(clip);
            std::fprintf(stderr, "rollstomp: warning: sound clip \"%s\" has no sound in sounds/clips.json; it plays silently\n", clip.c_str());
        }
        return chunks_[clip] = nullptr;
    }
    return chunks_[clip] = Mix_QuickLoad_RAW(const_cast<Uint8*>(reinterpret_cast<const Uint8*>(pcm->data())), Uint32(pcm->size() * sizeof(int16_t)));
}

void Audio::playOneShot(const std::string& clip, float volume, int source, float scale) {
    // Sounds asked for while everything is paused are let go, not saved up for the resume.
    if (!open_ || gamePaused_ || suspended_) return;
    Mix_Chunk* c = chunk(clip, true);
    if (!c) return;
    int ch = Mix_GroupAvailable(kEffectsGroup);
    if (ch < 0) {
        // Every channel busy: the oldest sound makes way for the new one.
        ch = Mix_GroupOldest(kEffectsGroup);
        if (ch < 0) return;
        Mix_HaltChannel(ch);
    }
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, 0) >= 0) voices_[ch] = {source, scale};
}

// A channel is the source's while it still plays what the source started on it.
void Audio::setSourceVolume(int source, float volume) {
    if (!open_ || source == 0) return;
    for (auto& [ch, v] : voices_)
        if (v.source == source && Mix_Playing(ch)) Mix_Volume(ch, mixVolume(volume * v.scale));
}

void Audio::stopSource(int source) {
    if (!open_ || source == 0) return;
    for (auto& [ch, v] : voices_)
        if (v.source == source) {
            Mix_HaltChannel(ch);
            v.source = 0;
        }
}

int Audio::channelOf(int source) const {
    if (!open_ || source == 0) return -1;
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->second.source == source && Mix_Playing(it->first)) return it->first;
    return -1;
}

void Audio::startLoop(int id, const std::string& clip, float volume) {
    if (!open_) return;
    loops_[id] = {clip, volume, -1};
    beginLoop(id);
}

void Audio::beginLoop(int id) {
    Loop& loop = loops_[id];
    Mix_Chunk* c = chunk(loop.clip, false);
    if (!c) return;  // its clip is not made yet: service() begins it when it is
    int ch = -1;
    for (int i = 0; i < kMusicChannels && ch < 0; ++i)
        if (std::none_of(loops_.begin(), loops_.end(), [&](auto& kv) { return kv.second.channel == i; })) ch = i;
    if (ch < 0) {
        std::fprintf(stderr, "rollstomp: warning: more than %d music loops at once; \"%s\" stays silent\n", kMusicChannels, loop.clip.c_str());
        loops_.erase(id);
        return;
    }
    loop.channel = ch;
    Mix_Volume(ch, mixVolume(loop.volume));
    Mix_PlayChannel(ch, c, -1);
    if (mixerPaused_) Mix_Pause(ch);
}

void Audio::service() {
    if (!open_) return;
    std::vector<int> waiting;
    for (auto& [id, loop] : loops_) {
        auto known = chunks_.find(loop.clip);
        if (loop.channel < 0 && (known == chunks_.end() || known->second)) waiting.push_back(id);  // not a silent clip
    }
    for (int id : waiting) beginLoop(id);
}

bool Audio::loopSounding(int id) const {
    auto it = loops_.find(id);
    return it != loops_.end() && it->second.channel >= 0;
}

void Audio::waitForClips() {
    if (clips_) clips_->waitForAll();
}

void Audio::setLoopVolume(int id, float volume) {
    auto it = loops_.find(id);
    if (it == loops_.end()) return;
    it->second.volume = volume;
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, mixVolume(volume));
}

void Audio::stopLoop(int id) {
    auto it = loops_.find(id);
    if (it == loops_.end()) return;
    if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
    loops_.erase(it);
}

void Audio::setMasterVolume(float v) {
    if (open_) Mix_MasterVolume(mixVolume(v));
}

void Audio::setGamePaused(bool p) {
    gamePaused_ = p;
    applyPause();
}

void Audio::setSuspended(bool s) {
    suspended_ = s;
    applyPause();
}

void Audio::applyPause() {
    const bool want = gamePaused_ || suspended_;
    if (!open_ || want == mixerPaused_) return;
    mixerPaused_ = want;
    if (want) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace rs::sdl
