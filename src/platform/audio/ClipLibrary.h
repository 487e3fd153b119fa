#pragma once
// The game's sound clips, synthesized from assets/sounds/clips.json (an
// object: clip name -> description). A clip whose description is wrong is
// left out (it plays silently) and named in the problems, so one typo never
// silences the rest.

#include <map>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace rs {

class ClipLibrary {
public:
    // False only when the file cannot be read or is not a JSON object; the
    // clips that could be made are kept either way.
    bool load(const std::string& path, std::vector<std::string>& problems);
    // Parses a document already in memory; `file` names it in messages.
    bool parse(const std::string& text, const std::string& file, std::vector<std::string>& problems);

    const std::vector<float>* samples(const std::string& name) const;
    const ClipDesc* description(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    struct Clip {
        ClipDesc desc;
        std::vector<float> samples;
    };
    std::map<std::string, Clip> clips_;
};

}  // namespace rs
