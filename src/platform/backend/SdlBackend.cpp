/*
 * Runs the game in an SDL window: it feeds keyboard, mouse, touch and gamepad events to the
 * devices, draws frames and passes sound requests on to the audio. create() builds the window,
 * renderer, painter and audio in that order, and the destructor takes them down with the painter
 * before the renderer. pollEvents() drives the input side: handle() turns each event into control
 * paths and values, and afterwards the audio learns about focus and begins loops that were
 * waiting. Controls held down are remembered, so that they can be dropped when focus or the last
 * gamepad goes.
 */
#include "platform/backend/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "platform/backend/SdlInternal.h"
#include "platform/camera/Camera.h"
#include "platform/core/Game.h"
#include "platform/input/Devices.h"
#include "platform/render/Frame.h"
#include "platform/render/Viewport.h"

namespace rs {

namespace {

constexpr int kMaxTouches = 10;

// Stick values as gamepads are read everywhere: a radial dead zone that
// ignores rest drift, rescaled so the edge still reads 1.
Vec2 deadZone(float x, float y) {
    // The length is rescaled and the direction kept: a stick pushed to 0.525 along x gives (0.525
    // - 0.125) / 0.8 = 0.5. The upper limit lies below 1 so that sticks which never quite reach
    // the edge still give full tilt, and min() caps diagonals longer than 1.
    constexpr float lo = 0.125f, hi = 0.925f;
    const float len = std::sqrt(x * x + y * y);
    if (len < lo) return {0, 0};
    const float scaled = std::min((len - lo) / (hi - lo), 1.0f);
    return {x / len * scaled, y / len * scaled};
}

// SDL's axis range is -32768 to 32767, so the lowest value would come out just under -1 without
// the max().
float axis(SDL_GameController* c, SDL_GameControllerAxis a) { return std::max(-1.0f, SDL_GameControllerGetAxis(c, a) / 32767.0f); }

}  // namespace

struct SdlBackend::Impl {
    SdlConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::Painter> painter;
    sdl::Audio audio;
    bool hasFocus = true;  // a window manager may never say; assume we have it until told otherwise
    bool minimized = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::map<SDL_FingerID, int> fingers;  // finger -> touch slot
    // Holds exactly the paths whose last value sent through set() was not 0, until dropWhere()
    // removes them.
    std::set<std::string> held;           // controls this backend holds down
    DrawList list;

    void set(Devices& d, const std::string& path, float v) {
        d.set(path, v);
        if (v != 0) held.insert(path);
        else held.erase(path);
    }
    // Lets go at once of what we hold under `prefix`: its releases would go to another window.
    void dropWhere(Devices& d, const std::string& prefix) {
        // The matches are copied out first, because erasing from held inside a loop over it would
        // invalidate the loop's iterator.
        std::vector<std::string> drop;
        for (const std::string& p : held)
            if (p.rfind(prefix, 0) == 0) drop.push_back(p);
        for (const std::string& p : drop) {
            d.drop(p);
            held.erase(p);
        }
    }
    Vec2 pixelSize() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return {float(w), float(h)};
    }
    // Window points (mouse) to canvas units.
    Vec2 pointsToCanvas(float x, float y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const Vec2 px = pixelSize();
        // On a high-DPI display the window counts fewer points than the renderer has pixels: with
        // 1000 points across 2000 pixels, a mouse x of 300 is pixel 600. A window size of 0 falls
        // back to a factor of 1 instead of dividing by it.
        const float sx = ww > 0 ? px.x / float(ww) : 1, sy = wh > 0 ? px.y / float(wh) : 1;
        return canvasMapping(px.x, px.y).toUnits({x * sx, y * sy});
    }
    void pointer(Devices& d, Vec2 canvas) {
        set(d, "<Pointer>/x", canvas.x);
        set(d, "<Pointer>/y", canvas.y);
    }
    // Sends a stick as two signed axes and four one-way controls, so a binding can use either
    // form. With v.x = -0.5, "x" is -0.5, "left" 0.5 and "right" 0, which also releases "right" if
    // the stick had just been there.
    void stick(Devices& d, SDL_GameController* c, const char* name, SDL_GameControllerAxis ax, SDL_GameControllerAxis ay) {
        const Vec2 v = deadZone(axis(c, ax), -axis(c, ay));  // SDL's y points down, the game's up
        const std::string base = std::string("<Gamepad>/") + name;
        set(d, base + "/x", v.x);
        set(d, base + "/y", v.y);
        set(d, base + "/left", std::max(0.0f, -v.x));
        set(d, base + "/right", std::max(0.0f, v.x));
        set(d, base + "/up", std::max(0.0f, v.y));
        set(d, base + "/down", std::max(0.0f, -v.y));
    }
    void toggleFullscreen() {
        const bool on = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    void handle(const SDL_Event& e, Devices& d, bool& open);
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
    // The order matters: the painter was built on the renderer and the renderer on the window, so
    // each goes before what it stands on. The null checks cover a create() that gave up halfway.
    impl_->painter.reset();
    for (auto& [id, c] : impl_->pads) SDL_GameControllerClose(c);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    // Impl owns the audio, whose destructor still calls SDL_mixer, so it has to run before
    // SDL_Quit().
    impl_.reset();  // closes the audio first
    SDL_Quit();
}

// Returns null with a message in error when SDL, the window or the renderer fails. After
// SDL_Init() has succeeded, an early return leaves the cleanup to the destructor of b, which also
// calls SDL_Quit().
std::unique_ptr<SdlBackend> SdlBackend::create(const SdlConfig& config, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return std::unique_ptr<SdlBackend>();
    };
    // Both hints come before what they govern: the screensaver one is read when video starts, and
    // the scale quality (linear) applies to textures created after it is set.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        // The message is copied before SDL_Quit(), which may clear it.
        std::string why = SDL_GetError();
        SDL_Quit();
        return fail("cannot open a window: " + why);
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Impl& s = *b->impl_;
    s.config = config;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow("rollstomp", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(config.width, 64),
                                std::max(config.height, 64), flags);
    if (!s.window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(s.window, 160, 90);
    const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Without an accelerated renderer the software one is tried, and then config.vsync has no
    // effect.
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    if (!s.renderer) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    s.painter = std::make_unique<sdl::Painter>(s.renderer);
    std::string why;
    // Missing sound is no reason to fail: the audio stays closed, its calls do nothing, and the
    // game runs on.
    if (!s.audio.open(config.assetsDir, why)) std::fprintf(stderr, "rollstomp: no audio device (%s); playing without sound\n", why.c_str());
    return b;
}

void SdlBackend::Impl::handle(const SDL_Event& e, Devices& d, bool& open) {
    switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: hasFocus = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    hasFocus = false;
                    // The key, button and finger releases may go to another window now, so they
                    // are let go here. Only the pointer's press is dropped, its position stays.
                    // Gamepad controls are left alone.
                    dropWhere(d, "<Keyboard>/");
                    dropWhere(d, "<Pointer>/press");
                    dropWhere(d, "<Touch>/");
                    // A finger still down from before has no slot after this, so its motion and
                    // lift are ignored until it touches again.
                    fingers.clear();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized = false; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends more key-down events for a held key; the control is already at 1.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                if (down) toggleFullscreen();
                break;  // the window's own keys never reach the game
            }
            const char* name = sdl::keyName(sc);
            if (*name) set(d, std::string("<Keyboard>/") + name, down ? 1.0f : 0.0f);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In the added event "which" is a device index, but in the removed and axis events it
            // is an instance id. The map is therefore keyed by the id taken from the opened
            // controller.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads.find(e.cdevice.which);
            if (it == pads.end()) break;
            SDL_GameControllerClose(it->second);
            pads.erase(it);
            // All gamepads write to the same paths, so what is held is dropped only when the last
            // one goes.
            if (pads.empty()) dropWhere(d, "<Gamepad>/");
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads.find(e.caxis.which);
            if (it == pads.end()) break;
            SDL_GameController* c = it->second;
            // An event for either axis reads both axes again, since the dead zone depends on the
            // length of the whole stick vector.
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY: stick(d, c, "leftStick", SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY: stick(d, c, "rightStick", SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: set(d, "<Gamepad>/leftTrigger", std::max(0.0f, e.caxis.value / 32767.0f)); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: set(d, "<Gamepad>/rightTrigger", std::max(0.0f, e.caxis.value / 32767.0f)); break;
                default: break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* p = sdl::gamepadButtonPath(e.cbutton.button); *p) set(d, p, e.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f);
            break;
        case SDL_MOUSEMOTION: pointer(d, pointsToCanvas(float(e.motion.x), float(e.motion.y))); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // The position goes first, so that the press is set with the pointer already at the
            // place of the click.
            pointer(d, pointsToCanvas(float(e.button.x), float(e.button.y)));
            set(d, "<Pointer>/press", e.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = -1;
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) slot = it->second;
            // A new finger takes the lowest free slot: with slots 0 and 1 in use and 0 lifted, the
            // next touch gets 0 again. A finger beyond the ten slots gets none, and its later
            // events are skipped as well.
            if (slot < 0 && e.type == SDL_FINGERDOWN)
                for (int i = 0; i < kMaxTouches && slot < 0; ++i)
                    if (std::none_of(fingers.begin(), fingers.end(), [&](auto& kv) { return kv.second == i; })) slot = i;
            if (slot < 0) break;
            const std::string base = "<Touch>/" + std::to_string(slot) + "/";
            const Vec2 px = pixelSize();
            // SDL gives finger positions as shares of the window from 0 to 1, so they are
            // multiplied by the pixel size, not converted from points like the mouse.
            const Vec2 c = canvasMapping(px.x, px.y).toUnits({e.tfinger.x * px.x, e.tfinger.y * px.y});
            set(d, base + "x", c.x);
            set(d, base + "y", c.y);
            if (e.type == SDL_FINGERUP) {
                set(d, base + "press", 0);
                // The slot is freed only after its press has been set to 0, so the next finger to
                // use it starts from a released control.
                fingers.erase(e.tfinger.fingerId);
            } else {
                fingers[e.tfinger.fingerId] = slot;
                set(d, base + "press", 1);
            }
            break;
        }
        default: break;
    }
}

bool SdlBackend::pollEvents(Devices& devices) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e, devices, open);
    // Done once the queue is empty, so a quick loss and return of focus within one batch does not
    // pause the sound. service() follows and starts loops whose clips have been made since the
    // last call.
    impl_->audio.setSuspended(!focused());
    impl_->audio.service();
    return open;
}

bool SdlBackend::focused() const { return impl_->hasFocus && !impl_->minimized; }

void SdlBackend::playOneShot(const OneShotRequest& r) { impl_->audio.playOneShot(r.clip, r.volume, r.sourceKey, r.scale); }
void SdlBackend::setSourceVolume(int key, float volume) { impl_->audio.setSourceVolume(key, volume); }
void SdlBackend::stopSource(int key) { impl_->audio.stopSource(key); }
// Only the clip and volume go on; a loop is addressed by its id later, so the request's source key
// and scale are not used.
void SdlBackend::startLoop(int id, const LoopRequest& r) { impl_->audio.startLoop(id, r.clip, r.volume); }
void SdlBackend::setLoopVolume(int id, float volume) { impl_->audio.setLoopVolume(id, volume); }
void SdlBackend::stopLoop(int id) { impl_->audio.stopLoop(id); }
void SdlBackend::setMasterVolume(float v) { impl_->audio.setMasterVolume(v); }
void SdlBackend::setSoundPaused(bool p) { impl_->audio.setGamePaused(p); }
bool SdlBackend::audioAvailable() const { return impl_->audio.available(); }

void SdlBackend::present(Game& game) {
    collectFrame(game, impl_->list);
    const Vec2 px = impl_->pixelSize();
    impl_->painter->draw(impl_->list, currentView(game), int(px.x), int(px.y));
    SDL_RenderPresent(impl_->renderer);
}

// Draws the frame afresh and reads the pixels before presenting, because the back buffer's content
// is undefined after SDL_RenderPresent(). The frame is presented even if saving failed.
bool SdlBackend::saveScreenshot(Game& game, const std::string& path, std::string* error) {
    collectFrame(game, impl_->list);
    const Vec2 px = impl_->pixelSize();
    const int w = int(px.x), h = int(px.y);
    impl_->painter->draw(impl_->list, currentView(game), w, h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The && chain stops at the first failure, so a null surface is never read into and an unread
    // one is not written to disk.
    bool ok = shot && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok && error) *error = "cannot save the screenshot " + path + ": " + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    SDL_RenderPresent(impl_->renderer);
    return ok;
}

const char* SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "unknown";
}

int SdlBackend::pixelWidth() const { return int(impl_->pixelSize().x); }
int SdlBackend::pixelHeight() const { return int(impl_->pixelSize().y); }
bool SdlBackend::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
void SdlBackend::setFullscreen(bool on) {
    // toggleFullscreen() flips whatever state the window is in, so calling it when the wish is
    // already met would undo it.
    if (on != fullscreen()) impl_->toggleFullscreen();
}

float SdlBackend::textWidth(const std::string& text, float fontSize) const {
    const float ems = impl_->painter->widthInEms(text);
    // A negative width from the painter means there is no measurement to use, and the headless
    // estimate takes its place.
    return ems < 0 ? Backend::textWidth(text, fontSize) : ems * fontSize;
}

}  // namespace rs
