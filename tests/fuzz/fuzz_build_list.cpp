// Arbitrary bytes as assets/scenes/build.json: refused whole, or a list of scene names that
// are names (never paths) and each listed once.

#include <algorithm>

#include "Fuzz.h"
#include "platform/data/Content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> names;
    std::string error;
    if (!rs::Content::parseBuildList(rs::fuzz::text(data, size), "build.json", names, &error)) {
        rs::fuzz::require(!error.empty() && names.empty(), "a refused build list says why and keeps nothing");
        return 0;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        rs::fuzz::require(rs::isDocumentName(names[i]), "every listed scene is a name, never a path");
        rs::fuzz::require(std::find(names.begin(), names.begin() + long(i), names[i]) == names.begin() + long(i),
                          "every scene is listed once");
    }
    return 0;
}
