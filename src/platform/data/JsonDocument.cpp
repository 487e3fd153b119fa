#include "platform/data/JsonDocument.h"

#include "platform/core/TextFile.h"

namespace rs {

namespace {

// Where the text first opens a list or object deeper than `limit`, or npos. The parser
// itself does not recurse, but copying, comparing and printing a value does: the limit is
// checked before parsing so that no file can exhaust the stack.
size_t tooDeepAt(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced text is the parser's to report
        }
    }
    return std::string::npos;
}

}  // namespace

bool parseJsonDocument(const std::string& text, const std::string& file, nlohmann::json& out,
                       std::string* error) {
    if (size_t at = tooDeepAt(text, kMaxJsonNesting); at != std::string::npos) {
        if (error)
            *error = file + ": " + lineAndColumn(text, at + 1) + ": nested more than " +
                     std::to_string(kMaxJsonNesting) + " deep";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = file + ": not valid JSON at " + lineAndColumn(text, e.byte) + ": " + e.what();
    } catch (const nlohmann::json::exception& e) {  // e.g. a number too large for a double
        if (error) *error = file + ": not valid JSON: " + e.what();
    }
    return false;
}

}  // namespace rs
