#pragma once
// The game's sound clips, described in assets/sounds/clips.json (an object:
// clip name -> description) and synthesized when first played. Like every file
// the game reads, a wrong description refuses the whole file, with the clip
// and the field named.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace rs {

class ClipLibrary {
public:
    // A clip plays at most this long, and all of them together at most kMaxTotalSeconds:
    // every clip is held in memory as samples.
    static constexpr float kMaxClipSeconds = 30;
    static constexpr float kMaxTotalSeconds = 120;
    // A clip mixes at most this many voices: each is computed over the clip's whole length
    // when it first plays, so voices without a bound would stall the game there.
    static constexpr size_t kMaxVoices = 8;

    // False with a message naming the file (and the clip and field); the library is then empty.
    bool load(const std::string& path, std::string* error);
    // Parses a document already in memory; `file` names it in messages.
    bool parse(const std::string& text, const std::string& file, std::string* error);

    // The clip's samples, made on the first call; null for a clip not described.
    const std::vector<float>* samples(const std::string& name);
    // The clip's samples made afresh, kept nowhere (so several threads may ask at once);
    // empty for a clip not described.
    std::vector<float> synthesize(const std::string& name) const;
    const ClipDesc* description(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    struct Clip {
        ClipDesc desc;
        std::vector<float> samples;
        bool made = false;
    };
    std::map<std::string, Clip> clips_;
};

}  // namespace rs
