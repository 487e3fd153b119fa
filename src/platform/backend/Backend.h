#pragma once
// The seam between the runtime and the machine: devices, drawing and sound.
// The headless backend records instead of drawing or playing; the window
// backend plugs into the same interface.

#include <map>
#include <string>
#include <vector>

namespace rs {

class Devices;
class Game;

struct OneShotRequest {
    std::string clip;
    std::string source;  // id of the entity whose audio source played it
    float volume = 1;    // the source's volume times `scale`
    int sourceKey = 0;   // the audio source, for its later volume changes and stop (0: none)
    float scale = 1;     // the one-shot's own share of its source's volume
};

// Music: a clip that repeats until stopped, several at once (one per source).
using LoopRequest = OneShotRequest;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool headless() const = 0;
    // Pumps device events into `devices`; false once the user closed the game.
    virtual bool pollEvents(Devices&) { return true; }
    // False while the window is in the background (the loop stops advancing).
    virtual bool focused() const { return true; }
    virtual void playOneShot(const OneShotRequest&) {}
    // The one-shots of a source still sounding follow its volume (times their scale), or stop.
    virtual void setSourceVolume(int sourceKey, float volume) {}
    virtual void stopSource(int sourceKey) {}
    // `id` names the loop in later calls; the audio system hands out each once.
    virtual void startLoop(int id, const LoopRequest&) {}
    virtual void setLoopVolume(int id, float volume) {}
    virtual void stopLoop(int id) {}
    virtual void setMasterVolume(float) {}
    virtual void setSoundPaused(bool) {}
    // The window filling the screen; a backend without a window keeps the wish only.
    virtual bool fullscreen() const { return false; }
    virtual void setFullscreen(bool) {}
    // The width `text` takes on one line at `fontSize`, in the same units. Without a font
    // (headless) an estimate of DejaVu Sans: layout then is close, never exact.
    virtual float textWidth(const std::string& text, float fontSize) const;
    virtual void present(Game&) {}
};

class HeadlessBackend final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool headless() const override { return true; }
    void playOneShot(const OneShotRequest& r) override { oneShots.push_back(r); }
    void setSourceVolume(int key, float v) override { sourceVolumes[key] = v; }
    void stopSource(int key) override { stoppedSources.push_back(key); }
    void startLoop(int id, const LoopRequest& r) override { loops[id] = r; }
    void setLoopVolume(int id, float v) override {
        if (auto it = loops.find(id); it != loops.end()) it->second.volume = v;
    }
    void stopLoop(int id) override { loops.erase(id); }
    void setMasterVolume(float v) override { masterVolume = v; }
    void setSoundPaused(bool p) override { soundPaused = p; }
    bool fullscreen() const override { return fullscreenOn; }
    void setFullscreen(bool on) override { fullscreenOn = on; }

    std::vector<OneShotRequest> oneShots;
    std::map<int, LoopRequest> loops;  // the music playing now, by loop id
    std::map<int, float> sourceVolumes;  // the last volume each source's one-shots were given
    std::vector<int> stoppedSources;     // sources whose one-shots were stopped, in order
    float masterVolume = 1;
    bool soundPaused = false;
    bool fullscreenOn = false;
};

}  // namespace rs
