#pragma once
// Reads a PNG into plain pixels (screenshots are checked this way in tests).

#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA, rows from the top
    uint32_t at(int x, int y) const { return rgba[size_t(y) * size_t(width) + size_t(x)]; }
};

// False with a message when the file cannot be read as an image.
bool readPng(const std::string& path, Pixels& out, std::string* error);

}  // namespace rs
