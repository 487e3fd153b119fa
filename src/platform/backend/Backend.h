#pragma once
// The seam between the runtime and the machine: devices, drawing and sound.
// The headless backend records instead of drawing or playing; the window
// backend plugs into the same interface.

#include <string>
#include <vector>

namespace rs {

class Devices;
class Game;

struct OneShotRequest {
    std::string clip;
    std::string source;  // id of the entity whose audio source played it
    float volume = 1;
};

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
    virtual void setMasterVolume(float) {}
    virtual void setSoundPaused(bool) {}
    virtual void present(Game&) {}
};

class HeadlessBackend final : public Backend {
public:
    const char* name() const override { return "headless"; }
    bool headless() const override { return true; }
    void playOneShot(const OneShotRequest& r) override { oneShots.push_back(r); }
    void setMasterVolume(float v) override { masterVolume = v; }
    void setSoundPaused(bool p) override { soundPaused = p; }

    std::vector<OneShotRequest> oneShots;
    float masterVolume = 1;
    bool soundPaused = false;
};

}  // namespace rs
