#pragma once
// The one way the game parses a JSON file it was given: scenes, templates, the
// settings, the build list, the sound clips and the input actions all get the
// same nesting limit and the same messages (file, line and column).

#include <string>

#include <nlohmann/json.hpp>

namespace rs {

// Lists and objects nest at most this deep (the game's own files need 12).
inline constexpr int kMaxJsonNesting = 64;

// False with "FILE: not valid JSON at line L, column C: ..." or
// "FILE: line L, column C: nested more than 64 deep".
bool parseJsonDocument(const std::string& text, const std::string& file, nlohmann::json& out,
                       std::string* error);

}  // namespace rs
