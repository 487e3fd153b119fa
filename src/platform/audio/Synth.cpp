/*
 * Turns voice descriptions into mono samples by adding tones into one buffer. synthesize() sizes
 * the buffer from the longest voice, finds the sample offset of each sweep or note and calls
 * tone(), which combines oscillator, volume and envelope. One noise generator runs through the
 * whole clip, so the order of voices and notes affects the noise. parseTune() builds note lists,
 * with noteFrequency() turning names into Hz.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace rs {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A tiny deterministic generator for noise voices.
struct Noise {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

float waveAt(Wave w, double phase, float duty) {
    const double f = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return float(std::sin(kTau * f));
        case Wave::Square: return f < duty ? 1.0f : -1.0f;
        // Rises from -1 at f = 0 to 1 at 0.5, then falls: f = 0.75 gives 0.
        case Wave::Triangle: return float(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Saw: return float(2 * f - 1);
        case Wave::Noise: return 0;  // handled by the caller
    }
    return 0;
}

float envelope(double t, double length, float attack, float release) {
    if (t < 0 || t >= length) return 0;
    float e = 1;
    if (attack > 0 && t < attack) e = float(t / attack);
    const double left = length - t;
    // Where attack and release overlap, the lower ramp wins: a 0.04 s note with a 0.05 s release
    // stands at 0.6 when t = 0.01, if its attack is over by then.
    if (release > 0 && left < release) e = std::min(e, float(left / release));
    return e;
}

// One tone of a voice, added into `out` from sample `start`.
void tone(std::vector<float>& out, size_t start, double seconds, float fromHz, float toHz, const Voice& v, Noise& noise) {
    const size_t n = size_t(seconds * kSampleRate);
    double phase = 0;
    // Drawn for every tone, whatever its wave, so adding a note to a square voice also changes the
    // noise of later voices.
    float held = noise.next();
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double k = seconds > 0 ? t / seconds : 0;
        // Equal times give equal ratios: halfway from 220 to 880 Hz is 440. Unless both ends are
        // positive, the pitch stays at fromHz.
        const double hz = (fromHz > 0 && toHz > 0) ? fromHz * std::pow(double(toHz) / fromHz, k) : fromHz;
        const double before = phase;
        phase += hz / kSampleRate;
        float s;
        if (v.wave == Wave::Noise) {
            // Sample-and-hold noise: a new value every period, so pitch shapes its colour.
            if (std::floor(phase) != std::floor(before)) held = noise.next();
            s = held;
        } else {
            s = waveAt(v.wave, phase, v.duty);
        }
        out[start + i] += s * v.volume * envelope(t, seconds, v.attack, v.release);
    }
}

}  // namespace

float Voice::length() const {
    if (notes.empty()) return delay + seconds;
    int steps = 0;
    for (const Note& n : notes) steps += n.steps;
    return delay + float(steps) * step * float(std::max(repeat, 1));
}

float ClipDesc::length() const {
    float l = 0;
    for (const Voice& v : voices) l = std::max(l, v.length());
    return l;
}

std::vector<float> synthesize(const ClipDesc& desc, uint32_t seed) {
    std::vector<float> out(size_t(double(desc.length()) * kSampleRate), 0.0f);
    // A zero state would stay zero through the shifts and xors, so seed 0 is replaced.
    Noise noise{seed ? seed : 0x9E3779B9u};
    for (const Voice& v : desc.voices) {
        const size_t begin = size_t(double(v.delay) * kSampleRate);
        if (v.notes.empty()) {
            tone(out, begin, v.seconds, v.freqFrom, v.freqTo, v, noise);
            continue;
        }
        // Steps are placed on whole samples counted from the start, so long tunes do not drift.
        long long stepIndex = 0;
        for (int r = 0; r < std::max(v.repeat, 1); ++r)
            for (const Voice::Note& n : v.notes) {
                // With a step of 0.125 s (5512.5 samples), steps 1 and 2 start at 5512 and 11025;
                // summing truncated lengths would put the second at 11024.
                const size_t at = begin + size_t(double(stepIndex) * v.step * kSampleRate);
                if (n.hz > 0) tone(out, at, double(n.steps) * v.step, n.hz, n.hz, v, noise);
                stepIndex += n.steps;
            }
    }
    // Voices are summed at full volume, so the mix can pass 1; clamping waits until all of them
    // are in.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

bool noteFrequency(const std::string& name, float& hz) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G, semitones above C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semis = base[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++semis, ++i;
    else if (name[i] == 'b') --semis, ++i;
    // Exactly one octave digit must remain, so "C#" and "C10" both fail.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    const int octave = name[i] - '0';
    const int midi = 12 * (octave + 1) + semis;
    // C4 is 12 * 5 + 0 = 60 and A4 is 69, the 440 Hz reference; twelve semitones double the
    // frequency.
    hz = float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

bool parseTune(const std::string& text, std::vector<Voice::Note>& out, std::string* error) {
    out.clear();
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        if (tok == "-") {
            // A leading "-" has nothing to hold and becomes a rest; "C4 - -" is one entry of 3
            // steps, with a single attack and release.
            if (out.empty()) out.push_back({0, 1});
            else ++out.back().steps;
        } else if (tok == ".") {
            out.push_back({0, 1});
        } else {
            float hz;
            if (!noteFrequency(tok, hz)) {
                if (error) *error = "\"" + tok + "\" is not a note (like C4, F#3, Bb5), \"-\" or \".\"";
                return false;
            }
            out.push_back({hz, 1});
        }
    }
    if (out.empty()) {
        if (error) *error = "the tune has no notes";
        return false;
    }
    return true;
}

}  // namespace rs
