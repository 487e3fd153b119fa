#pragma once
// The one way the game parses a JSON file it was given: scenes, templates, the
// settings, the build list, the sound clips and the input actions all get the
// same nesting limit and the same messages (file, line and column).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs {

// Lists and objects nest at most this deep (the game's own files need 12).
inline constexpr int kMaxJsonNesting = 64;

// False with "FILE: not valid JSON at line L, column C: ..." or
// "FILE: line L, column C: nested more than 64 deep".
bool parseJsonDocument(const std::string& text, const std::string& file, nlohmann::json& out,
                       std::string* error);

// What a reader of a document is told, value by value in document order. A string or key
// is seen where it stands in the parser's buffer, valid during the call only. Returning false
// stops the reading.
class JsonEvents {
public:
    virtual ~JsonEvents() = default;
    virtual bool null() = 0;
    virtual bool boolean(bool v) = 0;
    virtual bool integer(int64_t v) = 0;           // written with a minus sign
    virtual bool unsignedInteger(uint64_t v) = 0;  // written without one
    virtual bool number(double v) = 0;
    virtual bool string(std::string_view v) = 0;
    virtual bool key(std::string_view k) = 0;
    virtual bool startObject() = 0;
    virtual bool endObject() = 0;
    virtual bool startArray() = 0;
    virtual bool endArray() = 0;
};

// The same reading, handed to `reader` value by value instead of built into a tree (the
// scene reader makes its definitions straight from them). False with the same messages;
// false without one when the reader itself stops (it says why).
bool readJsonEvents(const std::string& text, const std::string& file, JsonEvents& reader, std::string* error);

}  // namespace rs
