#pragma once
// The state of every control the game can read, by control path
// ("<Keyboard>/space", "<Gamepad>/leftStick/x", "jump" for a virtual control).
// Backends, replays and on-screen buttons write it; the input system reads it.
//
// A tap shorter than a frame is not lost: a control pressed and released again
// before any frame has read it keeps its pressed value until the end of the
// next frame, so that frame sees the press and the one after it the release.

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
    // Lets go at once, even of a press no frame has seen yet (the window lost
    // its focus: the key may still be down, and its release goes elsewhere).
    void drop(const std::string& path);
    float value(const std::string& path) const;
    bool pressed(const std::string& path) const { return value(path) > 0.5f; }
    // Controls whose value changed since the last call, in change order.
    std::vector<std::string> takeChanges();
    const std::map<std::string, float>& all() const { return values_; }
    void releaseAll();

    // The end of a frame: the releases held back for it happen now (the loop calls it).
    void frameDone();

    // Called on every change (the recorder listens).
    void setListener(std::function<void(const std::string&, float)> l) { listener_ = std::move(l); }

    // The UI takes a press for itself (a Submit on a menu): play ignores the
    // control until it is released. Only a control held now can be taken.
    void consume(const std::string& path) {
        if (values_.count(path)) consumed_.insert(path);
    }
    bool consumed(const std::string& path) const { return consumed_.count(path) != 0; }

private:
    void change(const std::string& path, float value);

    std::map<std::string, float> values_;
    std::vector<std::string> changes_;
    std::set<std::string> consumed_;
    std::set<std::string> unseen_;         // pressed since the last frame ended
    std::set<std::string> releaseAtEnd_;   // released before any frame saw the press
    std::function<void(const std::string&, float)> listener_;
};

}  // namespace rs
