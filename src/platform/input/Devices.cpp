/*
 * Keeps the value of every control and tells readers what moved. Writes enter through set() or
 * drop() and end in change(), the one place where a value, the held map, the revisions, the change
 * list and the listener are brought up to date together. Short taps are held back in set() and let
 * go by frameDone(), which has to run once per frame.
 */
#include "platform/input/Devices.h"

#include <algorithm>

namespace rs {

ControlId Devices::id(std::string_view path) {
    if (auto it = ids_.find(path); it != ids_.end()) return it->second;
    // For "<Keyboard>/space" '>' is at 9, so the first 10 characters are the layout. Without a '>'
    // npos + 1 wraps to 0 and the layout is empty.
    const std::string_view layout = path.substr(0, path.size() > 1 && path[0] == '<' ? path.find('>') + 1 : 0);
    auto dev = deviceIds_.find(layout);
    if (dev == deviceIds_.end()) {
        dev = deviceIds_.emplace(std::string(layout), uint16_t(deviceRevisions_.size())).first;
        deviceRevisions_.push_back(0);
    }
    const ControlId id = ControlId(controls_.size());
    controls_.push_back({std::string(path), 0, dev->second});
    ids_.emplace(std::string(path), id);
    return id;
}

ControlId Devices::find(std::string_view path) const {
    auto it = ids_.find(path);
    return it == ids_.end() ? kNoControl : it->second;
}

void Devices::touched(ControlId id) {
    ++revision_;
    // Takes the global count rather than one of its own, so readers can compare either with one
    // remembered number.
    deviceRevisions_[controls_[id].device] = revision_;
}

// `id` must come from id(); kNoControl is not accepted here.
void Devices::set(ControlId id, float value) {
    Control& c = controls_[id];
    if (value == 0 && c.value != 0 && c.unseen) {
        // A tap: the coming frame still sees it down.
        if (!c.releaseAtEnd) releaseAtEnd_.push_back(id);
        c.releaseAtEnd = true;
        return;
    }
    if (value != 0) c.releaseAtEnd = false;  // down again before the frame: it is simply held
    if (c.value == 0 && value != 0 && !c.unseen) {
        c.unseen = true;
        unseen_.push_back(id);
    }
    change(id, value);
}

void Devices::drop(const std::string& path) {
    const ControlId i = id(path);
    controls_[i].releaseAtEnd = false;
    // Entries still queued are harmless: frameDone skips those whose flag is cleared.
    controls_[i].unseen = false;
    change(i, 0);
}

void Devices::change(ControlId id, float value) {
    Control& c = controls_[id];
    // Setting the same value again is no change: no revision, no listener call.
    if (c.value == value) return;
    c.value = value;
    if (value == 0) {
        held_.erase(c.path);
        // A release ends the UI's claim, so the next press reaches play again.
        c.consumed = false;
    } else {
        held_[c.path] = value;
    }
    touched(id);
    changes_.push_back(id);
    if (listener_) listener_(c.path, value);
}

void Devices::consume(ControlId id) {
    if (id >= controls_.size() || controls_[id].value == 0 || controls_[id].consumed) return;
    controls_[id].consumed = true;
    touched(id);
}

std::vector<std::string> Devices::takeChanges() {
    std::vector<std::string> out;
    for (ControlId id : changes_) out.push_back(controls_[id].path);
    changes_.clear();
    return out;
}

void Devices::releaseAll() {
    // Keys are copied first because set() can erase from held_. An unseen press still waits for
    // frameDone, unlike with drop().
    std::vector<std::string> held;
    for (auto& [k, v] : held_) held.push_back(k);
    for (const auto& k : held) set(k, 0);
}

void Devices::frameDone() {
    for (ControlId id : unseen_) controls_[id].unseen = false;
    unseen_.clear();
    if (releaseAtEnd_.empty()) return;
    std::vector<ControlId> due;
    due.swap(releaseAtEnd_);
    // In order of path, as they have always been let go.
    std::sort(due.begin(), due.end(), [&](ControlId a, ControlId b) { return controls_[a].path < controls_[b].path; });
    for (ControlId id : due) {
        if (!controls_[id].releaseAtEnd) continue;  // held again before the frame
        controls_[id].releaseAtEnd = false;
        change(id, 0);
    }
}

}  // namespace rs
