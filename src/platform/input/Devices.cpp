#include "platform/input/Devices.h"

namespace rs {

void Devices::set(const std::string& path, float value) {
    const float old = this->value(path);
    if (value == 0 && old != 0 && unseen_.count(path)) {
        releaseAtEnd_.insert(path);  // a tap: the coming frame still sees it down
        return;
    }
    if (value != 0) releaseAtEnd_.erase(path);  // down again before the frame: it is simply held
    if (old == 0 && value != 0) unseen_.insert(path);
    change(path, value);
}

void Devices::drop(const std::string& path) {
    releaseAtEnd_.erase(path);
    unseen_.erase(path);
    change(path, 0);
}

void Devices::change(const std::string& path, float value) {
    auto it = values_.find(path);
    const float old = it == values_.end() ? 0.0f : it->second;
    if (old == value) return;
    if (value == 0) {
        values_.erase(it);
        consumed_.erase(path);
    } else {
        values_[path] = value;
    }
    changes_.push_back(path);
    if (listener_) listener_(path, value);
}

float Devices::value(const std::string& path) const {
    auto it = values_.find(path);
    return it == values_.end() ? 0.0f : it->second;
}

std::vector<std::string> Devices::takeChanges() {
    std::vector<std::string> out;
    out.swap(changes_);
    return out;
}

void Devices::releaseAll() {
    std::vector<std::string> held;
    for (auto& [k, v] : values_) held.push_back(k);
    for (const auto& k : held) set(k, 0);
}

void Devices::frameDone() {
    unseen_.clear();
    std::set<std::string> due;
    due.swap(releaseAtEnd_);
    for (const std::string& p : due) change(p, 0);
}

}  // namespace rs
