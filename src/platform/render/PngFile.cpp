/*
 * Loads an image through SDL_image, converts it to one 32-bit layout and copies it into tightly
 * packed pixels. Both failure paths leave out untouched.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace rs {

bool readPng(const std::string& path, Pixels& out, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = "cannot read " + path + ": " + IMG_GetError();
        return false;
    }
    // A packed format: red is the top byte of each uint32_t value, whatever the machine's byte
    // order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = "cannot convert " + path + ": " + SDL_GetError();
        return false;
    }
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than width * 4, so each row's start is
        // computed in bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x) out.rgba[size_t(y) * size_t(s->w) + size_t(x)] = row[x];
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace rs
