#include "platform/data/JsonDocument.h"

#include <array>
#include <cstdint>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "platform/core/TextFile.h"

namespace rs {

namespace {

// Where the text first opens a list or object deeper than `limit`, or npos. The parser
// itself does not recurse, but copying, comparing and printing a value does: the limit is
// checked before parsing so that no file can exhaust the stack.
size_t tooDeepAt(const std::string& text, int limit) {
    // What each byte is to this scan: most are nothing, and the loops skip those in a row.
    enum : uint8_t { Plain, Quote, Escape, Open, Close };
    static const auto kinds = [] {
        std::array<uint8_t, 256> k{};
        k['"'] = Quote;
        k['\\'] = Escape;
        k['['] = k['{'] = Open;
        k[']'] = k['}'] = Close;
        return k;
    }();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    int depth = 0;
    for (size_t i = 0; i < n; ++i) {
        switch (kinds[s[i]]) {
            case Quote:
                // To the closing quote, stepping over escaped characters.
                for (++i; i < n && s[i] != '"'; ++i)
                    if (s[i] == '\\') ++i;
                break;
            case Open:
                if (++depth > limit) return i;
                break;
            case Close: --depth; break;  // unbalanced text is the parser's to report
            default: break;
        }
    }
    return std::string::npos;
}

bool nestedWithinLimit(const std::string& text, const std::string& file, std::string* error) {
    if (size_t at = tooDeepAt(text, kMaxJsonNesting); at != std::string::npos) {
        if (error)
            *error = file + ": " + lineAndColumn(text, at + 1) + ": nested more than " +
                     std::to_string(kMaxJsonNesting) + " deep";
        return false;
    }
    return true;
}

std::string describeJsonError(const std::string& text, const std::string& file, const nlohmann::json::exception& e) {
    if (const auto* p = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return file + ": not valid JSON at " + lineAndColumn(text, p->byte) + ": " + e.what();
    return file + ": not valid JSON: " + e.what();  // e.g. a number too large for a double
}

// Hands rapidjson's events to the reader in the form nlohmann's readers take them. The
// scenes are the game's largest files and rapidjson reads them several times faster; values
// are still made as nlohmann JSON by the reader.
class Relay {
public:
    Relay(nlohmann::json_sax<nlohmann::json>& to, const rapidjson::MemoryStream& at) : to_(to), at_(at) {}
    // Where the text first opened a list or object too deep (just past it), or 0.
    size_t tooDeepAt = 0;

    bool Null() { return to_.null(); }
    bool Bool(bool v) { return to_.boolean(v); }
    bool Int(int v) { return to_.number_integer(v); }
    bool Uint(unsigned v) { return to_.number_unsigned(v); }
    bool Int64(int64_t v) { return to_.number_integer(v); }
    bool Uint64(uint64_t v) { return to_.number_unsigned(v); }
    bool Double(double v) { return to_.number_float(v, noText_); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not asked for
    bool String(const char* s, rapidjson::SizeType n, bool) {
        text_.assign(s, n);
        return to_.string(text_);
    }
    bool StartObject() { return deeper() && to_.start_object(std::size_t(-1)); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        text_.assign(s, n);
        return to_.key(text_);
    }
    bool EndObject(rapidjson::SizeType) { return --depth_, to_.end_object(); }
    bool StartArray() { return deeper() && to_.start_array(std::size_t(-1)); }
    bool EndArray(rapidjson::SizeType) { return --depth_, to_.end_array(); }

private:
    // The parser does not recurse, but copying, comparing and printing a value does.
    bool deeper() {
        if (++depth_ <= kMaxJsonNesting) return true;
        tooDeepAt = at_.Tell();
        return false;
    }
    nlohmann::json_sax<nlohmann::json>& to_;
    const rapidjson::MemoryStream& at_;
    int depth_ = 0;
    std::string text_;
    const std::string noText_;
};

}  // namespace

bool parseJsonDocument(const std::string& text, const std::string& file, nlohmann::json& out,
                       std::string* error) {
    if (!nestedWithinLimit(text, file, error)) return false;
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = describeJsonError(text, file, e);
    }
    return false;
}

bool readJsonEvents(const std::string& text, const std::string& file, nlohmann::json_sax<nlohmann::json>& reader,
                    std::string* error) {
    // rapidjson reads a NUL as the end of the text: one inside is refused here, as JSON does.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        if (error) *error = file + ": not valid JSON at " + lineAndColumn(text, nul + 1) + ": a NUL byte";
        return false;
    }
    // A byte-order mark is no part of the document.
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    rapidjson::MemoryStream bytes(text.data() + start, text.size() - start);
    Relay relay(reader, bytes);
    rapidjson::Reader parser;
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag |
                                rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult done = parser.Parse<kFlags>(bytes, relay);
    if (done) return true;
    if (relay.tooDeepAt) {
        if (error)
            *error = file + ": " + lineAndColumn(text, start + relay.tooDeepAt) + ": nested more than " +
                     std::to_string(kMaxJsonNesting) + " deep";
        return false;
    }
    if (done.Code() == rapidjson::kParseErrorTermination) return false;  // the reader stopped and says why
    if (error)
        *error = file + ": not valid JSON at " + lineAndColumn(text, start + done.Offset() + 1) + ": " +
                 rapidjson::GetParseError_En(done.Code());
    return false;
}

}  // namespace rs
