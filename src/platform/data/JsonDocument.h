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

// The same reading, handed to `reader` value by value instead of built into a tree (the
// scene reader makes its definitions straight from them). False with the same messages;
// false without one when the reader itself stops (it says why).
bool readJsonEvents(const std::string& text, const std::string& file, nlohmann::json_sax<nlohmann::json>& reader,
                    std::string* error);

}  // namespace rs
