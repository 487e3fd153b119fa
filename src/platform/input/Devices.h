#pragma once
// The state of every control the game can read, by control path
// ("<Keyboard>/space", "<Gamepad>/leftStick/x", "jump" for a virtual control).
// Backends, replays and on-screen buttons write it; the input system reads it.

#include <functional>
#include <map>
#include <set>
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

    // Called on every change (the recorder listens).
    void setListener(std::function<void(const std::string&, float)> l) { listener_ = std::move(l); }

    // The UI takes a press for itself (a Submit on a menu): play ignores the
    // control until it is released.
    void consume(const std::string& path) { consumed_.insert(path); }
    bool consumed(const std::string& path) const { return consumed_.count(path) != 0; }

private:
    std::map<std::string, float> values_;
    std::vector<std::string> changes_;
    std::set<std::string> consumed_;
    std::function<void(const std::string&, float)> listener_;
};

}  // namespace rs
