/*
 * Turns the command line into an Options struct in one pass from left to right, stopping at the
 * first argument it can't accept. Numeric values go through two strict converters and then a range
 * check, and reach the struct only once both have passed. On failure the error string holds the
 * message, and fields set by earlier arguments keep their new values. The usage text is written by
 * hand, so a changed default or limit has to be changed there too.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// The whole string must be a number: strtod stops at the first character it can't use, so "1.5s"
// leaves end at the "s" and is refused. An empty string leaves end on the terminator and needs its
// own test. The finite test refuses "nan", "inf" and overflow such as "1e999". The out value is
// written even on failure.
bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

bool toInteger(const std::string& s, long long& out) {
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0' && errno != ERANGE;
}

// The shortest headless frame: below it a second of game time takes too many frames to
// end (and far below it the clock stops moving at all).
constexpr double kMinDt = 1e-4;

// The test scene was called the playground before the main menu's test button named it;
// the old name still opens it.
std::string sceneNamed(const std::string& name) { return name == "playground" ? "TestScene" : name; }

}  // namespace

const char* usage() {
    return "usage: rollstomp [options]\n"
           "  --headless            run without a window (tests, replays, benchmarks)\n"
           "  --scene NAME|PATH     first scene (default \"star\"); a name means assets/scenes/NAME.json\n"
           "                        (\"playground\" opens the test scene \"TestScene\")\n"
           "  --seconds S           stop after S unscaled seconds\n"
           "  --frames N            stop after N frames\n"
           "  --dt S                headless frame time, 0.0001 to 1 (default 1/60)\n"
           "  --replay FILE         play timed input from FILE\n"
           "  --record FILE         write what is played as a replay\n"
           "  --store PATH          progress store file, or :memory:\n"
           "  --print-store         print every stored key=value at exit\n"
           "  --print-state         print every entity and the state hash at exit\n"
           "  --print-first-frame   print \"first frame\" as soon as the first frame is shown\n"
           "  --trace FILE          write one line per observable event\n"
           "  --screenshot FILE     save a PNG of the last frame (window only)\n"
           "  --window WxH          window size in screen points (default 1280x720)\n"
           "  --seed N              random seed (default 1)\n"
           "  --assets DIR          the assets folder\n"
           "  --ads placeholder|off show labelled stand-ins for ads, or nothing (default off)\n"
           "  --list-behaviours     list every behaviour with its fields and operations\n"
           "  --list-components     list the runtime's own components with their fields\n"
           "  --help                this text\n"
           "exit codes: 0 done; 1 the window, the progress store or the screenshot failed;\n"
           "  2 bad arguments; 3 a bad file at start (the first scene, settings, build list,\n"
           "  sound clips, input actions or the replay); 4 the progress store is in use;\n"
           "  5 progress could not be saved\n";
}

// A repeated option overwrites the earlier one, so the last wins.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i onto the value, so the loop's own step then goes past it. The next argument is
        // taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--list-behaviours") o.listBehaviours = true;
        else if (a == "--list-components") o.listComponents = true;
        else if (a == "--print-store") o.printStore = true;
        else if (a == "--print-state") o.printState = true;
        else if (a == "--print-first-frame") o.printFirstFrame = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return false;
            // Only the exact old name is swapped; a path such as "playground.json" passes through
            // unchanged.
            o.scene = sceneNamed(o.scene);
        }
        else if (a == "--replay") { if (!value(o.replay)) return false; }
        else if (a == "--record") { if (!value(o.record)) return false; }
        else if (a == "--store") { if (!value(o.store)) return false; }
        else if (a == "--trace") { if (!value(o.trace)) return false; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return false; }
        else if (a == "--assets") { if (!value(o.assets)) return false; }
        else if (a == "--ads") {
            // The comma expression stores the message and then returns false. It also replaces the
            // "needs a value" text when the value is missing, quoting an empty v.
            if (!value(v) || (v != "placeholder" && v != "off")) return error = "--ads needs placeholder or off, not \"" + v + "\"", false;
            o.adPlaceholder = v == "placeholder";
        }
        else if (a == "--window") {
            int w = 0, h = 0;
            char tail = 0;
            // The trailing %c catches leftovers: "1280x720" converts two items, "1280x720p" three
            // and "1280" one, so only exactly two is accepted.
            if (!value(v) || std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
                return error = "--window needs WIDTHxHEIGHT (64 to 16384 each), not \"" + v + "\"", false;
            o.windowWidth = w;
            o.windowHeight = h;
        }
        else if (a == "--seconds") {
            double d;
            if (!value(v) || !toDouble(v, d) || d < 0) return error = "--seconds needs a number of seconds, not \"" + v + "\"", false;
            o.seconds = d;
        } else if (a == "--frames") {
            long long n;
            if (!value(v) || !toInteger(v, n) || n < 0) return error = "--frames needs a whole number, not \"" + v + "\"", false;
            o.frames = n;
        } else if (a == "--dt") {
            double d;
            if (!value(v) || !toDouble(v, d) || d < kMinDt || d > 1) return error = "--dt needs seconds from 0.0001 to 1, not \"" + v + "\"", false;
            o.dt = d;
        } else if (a == "--seed") {
            long long n;
            // The range is checked before narrowing, since 4294967296 would otherwise wrap to seed
            // 0.
            if (!value(v) || !toInteger(v, n) || n < 0 || n > 0xffffffffLL) return error = "--seed needs a whole number, not \"" + v + "\"", false;
            o.seed = uint32_t(n);
        } else {
            error = "unknown option \"" + std::string(a) + "\"";
            return false;
        }
        // Reached after every accepted argument; catches a scene given as an empty string.
        if (o.scene.empty()) return error = "--scene needs a name", false;
    }
    return true;
}
