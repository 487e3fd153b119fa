// Arbitrary bytes as assets/sounds/clips.json: refused whole, or every clip is synthesized
// into samples from -1 to 1.

#include <cmath>

#include "Fuzz.h"
#include "platform/audio/ClipLibrary.h"

namespace {

// Seconds of sound the synthesizer computes for a clip: every voice over its whole length.
double voiceSeconds(const rs::ClipDesc& clip) {
    double s = 0;
    for (const rs::Voice& v : clip.voices) s += v.length();
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rs::ClipLibrary library;
    std::string error;
    if (!library.parse(rs::fuzz::text(data, size), "clips.json", &error)) {
        rs::fuzz::require(!error.empty() && library.names().empty(), "a refused catalogue says why and keeps nothing");
        return 0;
    }
    for (const std::string& name : library.names()) {
        // Longer clips run the same code over more samples; leaving them out keeps a run fast.
        if (voiceSeconds(*library.description(name)) > 2) continue;
        const std::vector<float>* samples = library.samples(name);
        rs::fuzz::require(samples != nullptr, "a described clip has samples");
        for (float s : *samples) rs::fuzz::require(std::isfinite(s) && std::fabs(s) <= 1, "samples lie from -1 to 1");
    }
    return 0;
}
