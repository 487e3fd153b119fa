#pragma once
// Sound clips made from short descriptions at load time (no recorded
// assets). A clip is one or more voices mixed together; each voice is either
// a pitch sweep ("freq" over "seconds") or a tune ("notes", one token per
// "step" seconds). See assets/sounds/clips.json for the format.

#include <cstdint>
#include <string>
#include <vector>

namespace rs {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Voice {
    Wave wave = Wave::Square;
    float volume = 0.5f;
    // A sweep: from freqFrom to freqTo (Hz, exponential glide) over `seconds`.
    float freqFrom = 440, freqTo = 440, seconds = 0.2f;
    // A tune, used instead of the sweep when not empty: Hz per step, 0 a rest;
    // a held note is one entry with several steps.
    struct Note {
        float hz = 0;
        int steps = 1;
    };
    std::vector<Note> notes;
    float step = 0.125f;    // seconds per note step
    int repeat = 1;         // the tune played this many times
    float attack = 0.005f;  // seconds of rise at each note start
    float release = 0.05f;  // seconds of fade at each note end
    float duty = 0.5f;      // square waves: the share of each period spent high
    float delay = 0;        // seconds of silence before the voice starts

    float length() const;   // seconds, delay included
};

struct ClipDesc {
    std::vector<Voice> voices;
    float length() const;
};

inline constexpr int kSampleRate = 44100;

// Mono samples in -1..1 at kSampleRate. The same description always gives
// the same samples (noise comes from a generator seeded by `seed`).
std::vector<float> synthesize(const ClipDesc& desc, uint32_t seed);

// "C4", "F#3", "Bb5" -> Hz; false for anything else.
bool noteFrequency(const std::string& name, float& hz);
// Parses a tune: note names, "-" (hold the previous note one more step) and
// "." (a rest step), separated by spaces. False with a message on a bad token.
bool parseTune(const std::string& text, std::vector<Voice::Note>& out, std::string* error);

}  // namespace rs
