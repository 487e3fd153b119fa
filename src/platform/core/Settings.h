#pragma once
// Project-wide values read from assets/settings.json.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rs {

struct Settings {
    std::vector<std::string> layers{"Default"};  // at most 16; the index is the layer number
    Vec2 gravity{0, -9.81f};
    // Where a finished level goes when the scene after it cannot be opened (empty: it stays).
    std::string fallbackScene;
    // External links the menus may open, by name (only https:// addresses are ever opened).
    std::map<std::string, std::string> links;
    int layerIndex(const std::string& name) const {
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i] == name) return int(i);
        return -1;
    }
};

}  // namespace rs
