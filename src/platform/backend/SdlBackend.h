#pragma once
// The window backend: an SDL2 window (resizable, full screen on F11 and
// Alt+Enter, vsync), keyboard, gamepads, mouse and touch into Devices,
// shapes and text drawn at the window's real pixel size, and synthesized
// sound through SDL2_mixer. SDL stays inside the backend's .cpp files.

#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace rs {

struct SdlConfig {
    std::string assetsDir = "assets";
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // benchmarks: draw without showing a window
};

class SdlBackend final : public Backend {
public:
    // Null with a message when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> create(const SdlConfig& config, std::string* error);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    bool headless() const override { return false; }
    bool pollEvents(Devices& devices) override;
    bool focused() const override;
    void playOneShot(const OneShotRequest& r) override;
    void setSourceVolume(int sourceKey, float volume) override;
    void stopSource(int sourceKey) override;
    void startLoop(int id, const LoopRequest& r) override;
    void setLoopVolume(int id, float volume) override;
    void stopLoop(int id) override;
    void setMasterVolume(float v) override;
    void setSoundPaused(bool p) override;
    void present(Game& game) override;

    // Draws the game's current state again and saves it as a PNG; false with a message.
    bool saveScreenshot(Game& game, const std::string& path, std::string* error);
    // The drawable size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    bool audioAvailable() const;
    const char* rendererName() const;  // SDL's name for the drawing back end ("opengl", "software"...)
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    float textWidth(const std::string& text, float fontSize) const override;

    struct Impl;

private:
    SdlBackend();
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
