#include "platform/input/Devices.h"

namespace rs {

void Devices::set(const std::string& path, float value) {
    auto it = values_.find(path);
    float old = it == values_.end() ? 0.0f : it->second;
    if (old == value) return;
    if (value == 0) {
        values_.erase(path);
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

}  // namespace rs
