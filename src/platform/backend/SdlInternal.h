#pragma once
// Pieces of the window backend. Included only by the backend's .cpp files:
// this is where SDL's headers are seen.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/ClipWorker.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshCache.h"

struct Mix_Chunk;
typedef struct _TTF_Font TTF_Font;

namespace rs {

struct View;

namespace sdl {

// Control names as input documents spell them ("space", "leftArrow", "a");
// "" for keys the game has no name for.
const char* keyName(SDL_Scancode code);
// "<Gamepad>/..." names of controller buttons; "" when unnamed.
const char* gamepadButtonPath(int button);

// Synthesized clips on SDL2_mixer: one-shots on the free channels, music
// loops on reserved ones. Clips are made on a worker thread from the start
// (ClipWorker): a loop begins once its clip is made, so the first frames never
// wait for the music; a one-shot has its clip made at once if it must.
class Audio {
public:
    ~Audio();
    // False (with the reason) when there is no audio device; the game then plays silently.
    bool open(const std::string& assetsDir, std::string& why);
    bool available() const { return open_; }
    // `source` names the audio source for setSourceVolume and stopSource (0: none).
    void playOneShot(const std::string& clip, float volume, int source = 0, float scale = 1);
    void setSourceVolume(int source, float volume);
    void stopSource(int source);
    // The channel a source's latest one-shot plays on while it still sounds, else -1 (tests).
    int channelOf(int source) const;
    void startLoop(int id, const std::string& clip, float volume);
    void setLoopVolume(int id, float volume);
    void stopLoop(int id);
    // Starts the loops whose clips have been made meanwhile (the backend calls it every frame).
    void service();
    // Whether the loop plays now (not still waiting for its clip).
    bool loopSounding(int id) const;
    // Every clip made (tests).
    void waitForClips();
    void setMasterVolume(float v);
    void setGamePaused(bool p);
    void setSuspended(bool s);  // the window is in the background

private:
    // The clip ready to play; `wait` makes it now if it is not made yet, else null comes back.
    Mix_Chunk* chunk(const std::string& clip, bool wait);
    void beginLoop(int id);
    void applyPause();
    static int mixVolume(float v);

    bool open_ = false;
    bool gamePaused_ = false, suspended_ = false, mixerPaused_ = false;
    std::unique_ptr<ClipWorker> clips_;
    std::map<std::string, Mix_Chunk*> chunks_;  // playing straight from the worker's samples
    struct Loop {
        std::string clip;
        float volume = 1;
        int channel = -1;  // -1 while its clip is being made
    };
    std::map<int, Loop> loops_;  // loop id -> what it plays
    struct Voice {
        int source = 0;
        float scale = 1;
    };
    std::map<int, Voice> voices_;  // one-shot channel -> what plays on it (or last played)
    std::vector<std::string> missing_;  // clips already reported as unknown
};

// Draws a frame's commands with SDL_Renderer: shapes as triangles, text with SDL2_ttf.
class Painter {
public:
    explicit Painter(SDL_Renderer* r) : renderer_(r) {}
    ~Painter();
    void draw(const DrawList& list, const View& view, int pixelW, int pixelH);
    // The width of one line of `text` in ems of the font; negative without a font.
    float widthInEms(const std::string& text);

private:
    struct Mapping;
    void flush();
    void shape(size_t place, const DrawCommand& c, const Mapping& m);
    void text(const DrawCommand& c, const Mapping& m);
    void line(const std::string& text, int size, Vec2 centre, float room, const DrawCommand& c);
    TTF_Font* font(int px);
    void trimTextCache();

    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    MeshCache meshes_;  // the frame's shapes, made again only where they changed
    Mesh placed_;
    bool fontTried_ = false, fontMissing_ = false;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long long lastUsed = 0;
    };
    std::unordered_map<std::string, CachedText> texts_;
    long long frame_ = 0;
};

}  // namespace sdl
}  // namespace rs
