/*
 * Turns binding paths into compiled readings and reads values from them. Compiling resolves plain
 * paths and usages to control ids through the ControlSource, while a path with '*' stays a pattern
 * and is matched at read time. Reading then takes the value furthest from zero among the controls
 * involved. A 2D reading is six such readings, combined into one vector.
 */
#include "platform/input/ControlPaths.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/input/InputActions.h"

namespace rs {

namespace {

// The controls that answer to a usage, on the devices we have.
const std::vector<std::string>& usagePaths(const std::string& usage) {
    static const std::map<std::string, std::vector<std::string>> table{
        {"Submit", {"<Keyboard>/enter", "<Keyboard>/numpadEnter", "<Gamepad>/buttonSouth"}},
        {"Cancel", {"<Keyboard>/escape", "<Gamepad>/buttonEast"}},
    };
    // Returned by reference for an unknown usage, so it has to outlive the call.
    static const std::vector<std::string> none;
    auto it = table.find(usage);
    return it == table.end() ? none : it->second;
}

// Compares sizes but keeps the sign: -0.8 beats 0.5. On a tie the first value stays.
float strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

std::string controlLayout(const std::string& path) {
    // A path such as "jump" has neither prefix and so no layout.
    if (path.rfind("*/", 0) == 0) return "*";
    if (path.empty() || path[0] != '<') return {};
    auto close = path.find('>');
    return close == std::string::npos ? std::string() : path.substr(0, close + 1);
}

// "<Gamepad>/leftStick/down" gives "<Gamepad>/leftStick/y" with sign -1. `sign` is written only on
// a match.
std::string directionAxis(const std::string& path, float* sign) {
    struct Half {
        const char* suffix;
        const char* axis;
        float sign;
    };
    static const Half halves[] = {{"/up", "/y", 1}, {"/down", "/y", -1}, {"/left", "/x", -1}, {"/right", "/x", 1}};
    for (const Half& h : halves) {
        const size_t n = std::char_traits<char>::length(h.suffix);
        // A path that is nothing but the suffix is passed over: there would be no control left to
        // name.
        if (path.size() <= n || path.compare(path.size() - n, n, h.suffix) != 0) continue;
        if (sign) *sign = h.sign;
        return path.substr(0, path.size() - n) + h.axis;
    }
    return {};
}

bool matchesPattern(const std::string& pattern, const std::string& path) {
    // Iterative glob with '*' only; backtracks to the last star.
    size_t p = 0, s = 0, star = std::string::npos, mark = 0;
    while (s < path.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; `mark` remembers where its run begins.
            star = p++;
            mark = s;
        } else if (p < pattern.size() && pattern[p] == path[s]) {
            ++p;
            ++s;
        } else if (star != std::string::npos) {
            p = star + 1;
            s = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The path is used up, so anything left in the pattern other than stars means no match.
    return p == pattern.size();
}

ControlReading compileReading(const ControlSource& src, const std::string& path) {
    ControlReading r;
    if (path.empty()) return r;
    if (auto open = path.find('{'); open != std::string::npos) {
        auto close = path.find('}', open);
        // An unclosed brace gives an empty reading, which reads as 0.
        if (close == std::string::npos) return r;
        const std::string layout = controlLayout(path);
        for (const std::string& p : usagePaths(path.substr(open + 1, close - open - 1)))
            if (layout == "*" || controlLayout(p) == layout) r.ids.push_back(src.controlId(p));
        return r;
    }
    if (path.find('*') != std::string::npos)
        r.pattern = path;
    else
        r.ids.push_back(src.controlId(path));
    return r;
}

float readControl(const ControlSource& src, const ControlReading& r) {
    float v = 0;
    for (ControlId id : r.ids) v = strongest(v, src.control(id));
    // Matched at each read, so a control first used after compiling can still count.
    if (!r.pattern.empty())
        for (ControlId id : src.actuatedControls())
            if (matchesPattern(r.pattern, src.controlPath(id))) v = strongest(v, src.control(id));
    return v;
}

VectorReading compileVector(const ControlSource& src, const std::string& path) {
    if (path.empty()) return {};
    return {compileReading(src, path + "/x"),     compileReading(src, path + "/y"),  compileReading(src, path + "/right"),
            compileReading(src, path + "/left"), compileReading(src, path + "/up"), compileReading(src, path + "/down")};
}

Vec2 readVector(const ControlSource& src, const VectorReading& r) {
    // A stick or a position as it is; a d-pad's diagonal normalized.
    const Vec2 axes{readControl(src, r.x), readControl(src, r.y)};
    // Opposite directions held together cancel. Right and up give (1, 1), length about 1.41,
    // scaled below to about (0.71, 0.71).
    Vec2 pad{readControl(src, r.right) - readControl(src, r.left), readControl(src, r.up) - readControl(src, r.down)};
    if (const float m = pad.length(); m > 1) pad = pad * (1 / m);
    // The longer vector wins; on a tie the axes do.
    return pad.length() > axes.length() ? pad : axes;
}

}  // namespace rs
