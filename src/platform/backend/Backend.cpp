#include "platform/backend/Backend.h"

#include <cstring>

namespace rs {

// Advance widths of DejaVu Sans in ems, by kind of character (measured with SDL2_ttf), so a
// headless layout wraps where the window's would, give or take a word.
float Backend::textWidth(const std::string& text, float fontSize) const {
    float ems = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // the rest of a UTF-8 sequence
        if (c >= 0x80) ems += 0.8f;         // arrows, stars and other symbols
        else if (c == ' ') ems += 0.32f;
        else if (std::strchr("il.,'!:;|tfrjI", c)) ems += 0.33f;
        else if (c >= 'A' && c <= 'Z') ems += 0.68f;
        else if (c >= '0' && c <= '9') ems += 0.64f;
        else ems += 0.56f;
    }
    return ems * fontSize;
}

}  // namespace rs
