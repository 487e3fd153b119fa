/*
 * Reads clip descriptions from JSON, checks them and turns them into samples on request. load
 * reads the text and hands it to parse, which runs a VoiceReader over each voice, checks voice
 * counts and lengths, and fills the map. The first problem empties the map, so it holds a whole
 * document or nothing. samples makes a clip once and keeps it, while synthesize builds a new copy
 * and leaves the library unchanged; both use the same seed for a name.
 */
#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/TextFile.h"
#include "platform/data/JsonDocument.h"

namespace rs {

namespace {

using json = nlohmann::json;

// Reads one voice; a wrong field names the clip and the field.
class VoiceReader {
public:
    // Keeps a reference to the JSON value, which must outlive the reader. The second argument is
    // the prefix of its messages.
    VoiceReader(const json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // Fields that are absent keep the voice's defaults. The voice is filled as fields are read, so
    // after a false return it may be half set and must be dropped, as parse does.
    bool read(Voice& v, std::string& problem) {
        if (!j_.is_object()) return fail("", "expected an object", problem);
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            // Unknown names are refused so that a typo such as "volum" is reported instead of
            // silently leaving the default. A comment is allowed and ignored.
            static const char* known[] = {"wave", "volume", "freq", "seconds", "notes", "step", "repeat",
                                          "attack", "release", "duty", "delay", "comment"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
                return fail(it.key(), "unknown field (wave, volume, freq, seconds, notes, step, repeat, attack, release, duty, delay)",
                            problem);
        }
        if (j_.contains("wave")) {
            static const std::pair<const char*, Wave> waves[] = {
                {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
            const json& w = j_["wave"];
            bool found = false;
            for (auto& [name, wave] : waves)
                if (w.is_string() && w.get<std::string>() == name) v.wave = wave, found = true;
            if (!found) return fail("wave", "expected one of sine, square, triangle, saw, noise, got " + w.dump(), problem);
        }
        // The chain stops at the first field that fails, so the message names that one alone.
        if (!number("volume", v.volume, 0, 1, problem) || !number("seconds", v.seconds, 0.001f, ClipLibrary::kMaxClipSeconds, problem) ||
            !number("step", v.step, 0.001f, 10, problem) || !number("attack", v.attack, 0, 10, problem) ||
            !number("release", v.release, 0, 10, problem) || !number("duty", v.duty, 0.01f, 0.99f, problem) ||
            !number("delay", v.delay, 0, ClipLibrary::kMaxClipSeconds, problem))
            return false;
        if (j_.contains("repeat")) {
            const json& r = j_["repeat"];
            // The range is checked before narrowing to int: 4294967297 is refused here, where a
            // narrowed value could pass as 1. A value written as 2.0 is not an integer to the JSON
            // library and is refused too.
            if (!r.is_number_integer() || r.get<long long>() < 1 || r.get<long long>() > 256)
                return fail("repeat", "expected a whole number from 1 to 256, got " + r.dump(), problem);
            v.repeat = int(r.get<long long>());
        }
        if (j_.contains("freq")) {
            const json& f = j_["freq"];
            auto hz = [](const json& x) { return x.is_number() && x.get<double>() > 0 && x.get<double>() <= 20000; };
            // A single number sets both ends, so 440 gives 440 to 440, while [440, 220] sets
            // freqFrom to 440 and freqTo to 220. Both ends must pass the same limits.
            if (hz(f)) {
                v.freqFrom = v.freqTo = f.get<float>();
            } else if (f.is_array() && f.size() == 2 && hz(f[0]) && hz(f[1])) {
                v.freqFrom = f[0].get<float>();
                v.freqTo = f[1].get<float>();
            } else {
                return fail("freq", "expected Hz (above 0, at most 20000) or [from, to], got " + f.dump(), problem);
            }
        }
        if (j_.contains("notes")) {
            const json& n = j_["notes"];
            std::string err;
            if (!n.is_string()) return fail("notes", "expected a string of notes like \"C4 E4 G4 - . C5\"", problem);
            // The tune parser's own message is passed on, with the clip and field put in front.
            if (!parseTune(n.get<std::string>(), v.notes, &err)) return fail("notes", err, problem);
        }
        return true;
    }

private:
    // Builds "place: field: what", leaving out the field when it is empty because the voice as a
    // whole is wrong. It returns false so that callers can return its result directly.
    bool fail(const std::string& field, const std::string& what, std::string& problem) const {
        problem = where_ + (field.empty() ? "" : ": " + field) + ": " + what;
        return false;
    }
    bool number(const char* name, float& out, float lo, float hi, std::string& problem) const {
        // A missing field counts as success and leaves the default in place.
        if (!j_.contains(name)) return true;
        const json& x = j_[name];
        // The type is tested first because reading a string as a number would throw.
        if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < lo || x.get<double>() > hi) {
            std::ostringstream range;
            range << "expected a number from " << lo << " to " << hi << ", got " << x.dump();
            return fail(name, range.str(), problem);
        }
        out = x.get<float>();
        return true;
    }

    const json& j_;
    std::string where_;
};

// An FNV-1a hash, wrapping at 32 bits. It depends on the name alone, so a clip gets the same seed
// in every run. Reading bytes as unsigned keeps characters above 127 from being sign-extended.
uint32_t seedOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

bool ClipLibrary::load(const std::string& path, std::string* error) {
    // Cleared before reading, so a file that cannot be read leaves an empty library rather than
    // the previous clips. Pointers handed out by samples and description end here.
    clips_.clear();
    std::string text;
    if (!readTextFile(path, text)) {
        if (error) *error = path + ": cannot read the sound clips";
        return false;
    }
    return parse(text, path, error);
}

bool ClipLibrary::parse(const std::string& text, const std::string& file, std::string* error) {
    clips_.clear();
    // Clips accepted before the bad one are dropped as well. The caller may pass a null error if
    // it wants no message.
    auto refuse = [&](const std::string& what) {
        if (error) *error = what;
        clips_.clear();
        return false;
    };
    json doc;
    if (!parseJsonDocument(text, file, doc, error)) return false;
    if (!doc.is_object()) return refuse(file + ": expected a JSON object of clip descriptions");
    double total = 0;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string where = file + ": clip '" + it.key() + "'";
        ClipDesc desc;
        std::string problem;
        // A clip is either an object with a list of voices or a single voice written directly. A
        // value that is no object falls to the second form, where VoiceReader refuses it.
        if (it->is_object() && it->contains("voices")) {
            const json& voices = (*it)["voices"];
            // Fields beside the list would belong to no voice, so they are refused rather than
            // ignored.
            for (auto k = it->begin(); k != it->end(); ++k)
                if (k.key() != "voices" && k.key() != "comment")
                    return refuse(where + ": " + k.key() + ": a clip with voices sets its fields on each voice");
            if (!voices.is_array() || voices.empty()) return refuse(where + ": voices: expected a list of voices");
            if (voices.size() > kMaxVoices)
                return refuse(where + ": voices: " + std::to_string(voices.size()) + " voices, more than the " +
                              std::to_string(kMaxVoices) + " a clip may mix");
            for (size_t i = 0; i < voices.size(); ++i) {
                Voice v;
                if (!VoiceReader(voices[i], where + ": voices[" + std::to_string(i) + "]").read(v, problem))
                    return refuse(problem);
                desc.voices.push_back(v);
            }
        } else {
            Voice v;
            if (!VoiceReader(*it, where).read(v, problem)) return refuse(problem);
            desc.voices.push_back(v);
        }
        // The field limits apply one by one, so the length of the finished clip needs its own
        // check.
        const double seconds = desc.length();
        if (seconds > kMaxClipSeconds) {
            std::ostringstream why;
            why << where << ": lasts " << seconds << " s, longer than the " << kMaxClipSeconds << " s a clip may last";
            return refuse(why.str());
        }
        total += seconds;
        // Four clips of 30 s reach exactly 120 and pass; any further length is refused. The JSON
        // library walks an object in key order, so the clip named is the one that crosses the
        // limit by name order, not by place in the file.
        if (total > kMaxTotalSeconds) {
            std::ostringstream why;
            why << where << ": the clips up to this one last " << total << " s, more than the " << kMaxTotalSeconds
                << " s all clips together may last";
            return refuse(why.str());
        }
        clips_[it.key()].desc = std::move(desc);
    }
    return true;
}

// The first call for a clip writes to the library, so unlike synthesize it must not run on several
// threads at once. The pointer stays good until the next load or parse, as map entries do not
// move.
const std::vector<float>* ClipLibrary::samples(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Clip& clip = it->second;
    // A flag rather than a test for empty samples, so a clip that yields none is not synthesized
    // again on each call.
    if (!clip.made) {
        // The rs:: prefix is needed because the member of the same name hides the free function.
        clip.samples = rs::synthesize(clip.desc, seedOf(name));
        clip.made = true;
    }
    return &clip.samples;
}

std::vector<float> ClipLibrary::synthesize(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? std::vector<float>{} : rs::synthesize(it->second.desc, seedOf(name));
}

// Points into the library, so it must not be kept across a load or parse.
const ClipDesc* ClipLibrary::description(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second.desc;
}

// The names come out sorted, which is the map's order.
std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : clips_) out.push_back(k);
    return out;
}

}  // namespace rs
