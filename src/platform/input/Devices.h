#pragma once
// The state of every control the game can read, by control path
// ("<Keyboard>/space", "<Gamepad>/leftStick/x", "jump" for a virtual control).
// Backends, replays and on-screen buttons write it; the input system reads it.

#include <map>
#include <string>
#include <vector>

namespace rs {

class Devices {
public:
    void set(const std::string& path, float value);
    void press(const std::string& path) { set(path, 1); }
    void release(const std::string& path) { set(path, 0); }
    float value(const std::string& path) const;
    bool pressed(const std::string& path) const { return value(path) > 0.5f; }
    // Controls whose value changed since the last call, in change order.
    std::vector<std::string> takeChanges();
    const std::map<std::string, float>& all() const { return values_; }
    void releaseAll();

private:
    std::map<std::string, float> values_;
    std::vector<std::string> changes_;
};

}  // namespace rs
