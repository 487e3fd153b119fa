/*
 * Paints one frame's draw list with SDL_Renderer, in list order. Shapes become pixel triangles
 * gathered in one batch, which goes out before a text is drawn and before the clip rectangle
 * changes, so that later commands still cover earlier ones. Each line of text is rendered white
 * once per size, kept as a texture and tinted when copied. Fonts open on first use, for drawing or
 * for measuring, and the end of a frame trims the texture cache if it has grown large.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/backend/SdlInternal.h"
#include "platform/camera/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Viewport.h"

namespace rs::sdl {

namespace {

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

SDL_Rect pixelRect(const PixelRect& r) {
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    return {x0, y0, int(std::lround(r.x + r.w)) - x0, int(std::lround(r.y + r.h)) - y0};
}

constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans.ttf"};

}  // namespace

struct Painter::Mapping {
    UnitMapping units;
};

// The textures belong to the renderer, so it has to outlive the painter. Fonts close before
// TTF_Quit, which runs only if TTF_Init succeeded.
Painter::~Painter() {
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (fontTried_ && !fontMissing_) TTF_Quit();
}

void Painter::draw(const DrawList& list, const View& view, int pixelW, int pixelH) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    Mapping world{worldMapping(float(pixelW), float(pixelH), view.centre, view.orthographicSize, view.aspect)};
    Mapping canvas{canvasMapping(float(pixelW), float(pixelH))};
    const SDL_Color bg = sdlColor(view.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    const SDL_Rect worldRect = pixelRect(world.units.rect);
    SDL_RenderFillRect(renderer_, &worldRect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    int space = -1;
    const auto& commands = list.commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        const Mapping& m = c.space == Space::World ? world : canvas;
        if (int(c.space) != space) {
            // The waiting triangles belong to the old clip rectangle and have to be drawn before
            // it changes.
            flush();
            space = int(c.space);
            const SDL_Rect clip = pixelRect(m.units.rect);
            SDL_RenderSetClipRect(renderer_, &clip);
        }
        if (c.shape == ShapeKind::Text) {
            flush();
            text(c, m);
        } else {
            shape(i, c, m);
        }
    }
    meshes_.endFrame(commands.size());
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    trimTextCache();
}

// Vertices are added only together with indices, so no indices means that nothing is waiting.
void Painter::flush() {
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void Painter::shape(size_t place, const DrawCommand& c, const Mapping& m) {
    placed_.clear();
    placeMesh(c, meshes_.shape(place, c), placed_);
    if (placed_.indices.empty()) return;
    const int base = int(vertices_.size());
    for (const Vertex& v : placed_.vertices) {
        const Vec2 p = m.units.toPixels(v.pos);
        vertices_.push_back({{p.x, p.y}, sdlColor(v.color), {0, 0}});
    }
    // A mesh counts its vertices from 0; with 4 already in the batch, its index 2 becomes 6.
    for (int i : placed_.indices) indices_.push_back(base + i);
}

// The path search and TTF_Init happen once, whatever their result. A size that fails to open is
// stored as null, so it warns once and is not tried again.
TTF_Font* Painter::font(int px) {
    if (!fontTried_) {
        fontTried_ = true;
        for (const char* f : kFonts)
            if (std::filesystem::exists(f)) fontPath_ = f;
        if (fontPath_.empty() || TTF_Init() != 0) {
            fontMissing_ = true;
            std::fprintf(stderr, "rollstomp: warning: no DejaVu Sans font (fonts-dejavu-core); texts are not drawn\n");
        }
    }
    if (fontMissing_) return nullptr;
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
    if (!f) std::fprintf(stderr, "rollstomp: warning: cannot open %s: %s\n", fontPath_.c_str(), TTF_GetError());
    fonts_[px] = f;
    return f;
}

float Painter::widthInEms(const std::string& text) {
    constexpr int kMeasureSize = 100;
    TTF_Font* f = font(kMeasureSize);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return -1;
    return float(w) / kMeasureSize;
}

// Lines split at '\n' stack downwards from the top of the block, which is centred on the position.
void Painter::text(const DrawCommand& c, const Mapping& m) {
    if (c.text.empty() || c.color.a <= 0) return;
    const float px = c.size.y * m.units.pixelsPerUnit;
    if (!(px >= 2)) return;
    const int size = std::min(int(std::lround(px)), 400);
    const float room = c.size.x * m.units.pixelsPerUnit;
    const Vec2 centre = m.units.toPixels(c.position);
    const int lines = 1 + int(std::count(c.text.begin(), c.text.end(), '\n'));
    const float spacing = px * kLineSpacing;
    // With three lines and a spacing of 20, the first sits 20 above the centre and the last 20
    // below it.
    float y = centre.y - spacing * float(lines - 1) / 2;
    // An empty line draws nothing but still moves y down. `from` may equal the size, after a
    // closing newline; the next step puts it past the end and stops the loop.
    for (size_t from = 0; from <= c.text.size(); y += spacing) {
        size_t to = c.text.find('\n', from);
        if (to == std::string::npos) to = c.text.size();
        if (to > from) line(c.text.substr(from, to - from), size, {centre.x, y}, room, c);
        from = to + 1;
    }
}

void Painter::line(const std::string& text, int size, Vec2 centre, float room, const DrawCommand& c) {
    TTF_Font* f = font(size);
    if (!f) return;
    // The size is all digits and the newline ends it, so two different pairs of size and text
    // cannot share a key.
    const std::string key = std::to_string(size) + '\n' + text;
    CachedText& t = texts_[key];
    if (!t.texture) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
        if (!t.texture) return;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    t.lastUsed = frame_;
    float scale = 1;
    // Text too wide for its room shrinks in both directions: 250 pixels in a room of 100 gives
    // 0.4. A room of 0 or less sets no limit.
    if (room > 0 && float(t.w) > room) scale = room / float(t.w);
    const SDL_FRect dst{centre.x - t.w * scale / 2, centre.y - t.h * scale / 2, t.w * scale, t.h * scale};
    const SDL_Color col = sdlColor(c.color);
    SDL_SetTextureColorMod(t.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t.texture, col.a);
    // SDL turns clockwise for positive angles; the minus makes a positive rotation turn
    // counter-clockwise, about the centre of the line.
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, -c.rotation, nullptr, c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::trimTextCache() {
    // Texts that changed (counters, labels) leave old textures behind; drop those unused for a while.
    if (texts_.size() < 256) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // 120 frames are about two seconds at 60 frames per second.
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rs::sdl
