#include "platform/core/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace rs {

bool readTextFile(const std::string& path, std::string& out) {
    out.clear();
    // Only plain files: a folder reads as nothing and a pipe would wait for ever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

std::string lineAndColumn(const std::string& text, size_t byte) {
    // `byte` counts from 1, as the JSON parser reports it.
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace rs
