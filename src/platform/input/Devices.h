#pragma once
// The state of every control the game can read, by control path
// ("<Keyboard>/space", "<Gamepad>/leftStick/x", "jump" for a virtual control).
// Backends, replays and on-screen buttons write it; the input system reads it.
//
// Every path gets a number on first use (`id`), the same for the object's whole
// life, so readers that run every frame compile their paths once and read by
// number. Each change counts: `revision()` moves whenever a value or a consumed
// mark changes, and `deviceRevision(d)` tells when the controls of one device
// last did, so a reader can skip a frame in which nothing it reads has changed.
//
// A tap shorter than a frame is not lost: a control pressed and released again
// before any frame has read it keeps its pressed value until the end of the
// next frame, so that frame sees the press and the one after it the release.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

using ControlId = uint32_t;
inline constexpr ControlId kNoControl = UINT32_MAX;

class Devices {
public:
    // The number of a control path (made on first use).
    ControlId id(std::string_view path);
    // The number of a path used before, or kNoControl.
    ControlId find(std::string_view path) const;
    const std::string& path(ControlId id) const { return controls_[id].path; }
    size_t controlCount() const { return controls_.size(); }
    // The device a control is on: one per "<Layout>" prefix, and one for every control
    // without one (the virtual controls), numbered from 0 in order of first use.
    uint16_t deviceOf(ControlId id) const { return controls_[id].device; }
    size_t deviceCount() const { return deviceRevisions_.size(); }

    void set(ControlId id, float value);
    void set(const std::string& path, float value) { set(id(path), value); }
    void press(const std::string& path) { set(path, 1); }
    void release(const std::string& path) { set(path, 0); }
    // Lets go at once, even of a press no frame has seen yet (the window lost
    // its focus: the key may still be down, and its release goes elsewhere).
    void drop(const std::string& path);
    float value(ControlId id) const { return id < controls_.size() ? controls_[id].value : 0.0f; }
    float value(const std::string& path) const { return value(find(path)); }
    bool pressed(ControlId id) const { return value(id) > 0.5f; }
    bool pressed(const std::string& path) const { return pressed(find(path)); }
    // Controls whose value changed since the last call, in change order.
    std::vector<std::string> takeChanges();
    // The controls held now (value not 0), by path.
    const std::map<std::string, float>& all() const { return held_; }
    void releaseAll();

    // The end of a frame: the releases held back for it happen now (the loop calls it).
    void frameDone();

    // Called on every change (the recorder listens).
    void setListener(std::function<void(const std::string&, float)> l) { listener_ = std::move(l); }

    // The UI takes a press for itself (a Submit on a menu): play ignores the
    // control until it is released. Only a control held now can be taken.
    void consume(ControlId id);
    void consume(const std::string& path) { consume(find(path)); }
    bool consumed(ControlId id) const { return id < controls_.size() && controls_[id].consumed; }
    bool consumed(const std::string& path) const { return consumed(find(path)); }

    // Moves on every change of a value or a consumed mark.
    uint64_t revision() const { return revision_; }
    // The revision at the last change on that device.
    uint64_t deviceRevision(uint16_t device) const { return deviceRevisions_[device]; }

private:
    struct Control {
        std::string path;
        float value = 0;
        uint16_t device = 0;
        bool consumed = false;
        bool unseen = false;        // pressed since the last frame ended
        bool releaseAtEnd = false;  // released before any frame saw the press
    };
    void change(ControlId id, float value);
    void touched(ControlId id);

    std::vector<Control> controls_;
    std::map<std::string, ControlId, std::less<>> ids_;
    std::map<std::string, uint16_t, std::less<>> deviceIds_;  // "<Keyboard>"; "" for the virtual controls
    std::vector<uint64_t> deviceRevisions_;
    uint64_t revision_ = 0;
    std::map<std::string, float> held_;
    std::vector<ControlId> changes_;
    std::vector<ControlId> unseen_, releaseAtEnd_;
    std::function<void(const std::string&, float)> listener_;
};

}  // namespace rs
