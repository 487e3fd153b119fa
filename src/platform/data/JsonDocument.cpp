#include "platform/data/JsonDocument.h"

#include <array>
#include <cstdint>
#include <cstring>

// rapidjson skips white space and copies the plain runs of strings 16 bytes at a time with
// SSE2, which every x86-64 has; only this file sees rapidjson, so the choice is made here.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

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

// Where the text first stops being UTF-8 (a stray or cut-off sequence, an overlong form, a
// surrogate, past U+10FFFF), or npos. Checked once over the whole text, eight plain bytes at a
// time, so that the parser can copy strings without looking at every byte again.
size_t notUtf8At(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, s + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence, and the range of its second byte.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong below
            if (c == 0xED) high = 0x9F;  // surrogates above
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong below
            if (c == 0xF4) high = 0x8F;  // past U+10FFFF above
        } else {
            return i;  // a continuation byte alone, or a lead byte that no character has
        }
        if (n - i < length || s[i + 1] < low || s[i + 1] > high) return i;
        for (size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF) return i;
        i += length;
    }
    return std::string::npos;
}

std::string describeJsonError(const std::string& text, const std::string& file, const nlohmann::json::exception& e) {
    if (const auto* p = dynamic_cast<const nlohmann::json::parse_error*>(&e))
        return file + ": not valid JSON at " + lineAndColumn(text, p->byte) + ": " + e.what();
    return file + ": not valid JSON: " + e.what();  // e.g. a number too large for a double
}

// Hands rapidjson's events on to the reader, strings where the parser holds them.
class Relay {
public:
    Relay(JsonEvents& to, rapidjson::InsituStringStream& at) : to_(to), at_(at) {}
    // Where the text first opened a list or object too deep (just past it), or 0.
    size_t tooDeepAt = 0;

    bool Null() { return to_.null(); }
    bool Bool(bool v) { return to_.boolean(v); }
    bool Int(int v) { return to_.integer(v); }
    bool Uint(unsigned v) { return to_.unsignedInteger(v); }
    bool Int64(int64_t v) { return to_.integer(v); }
    bool Uint64(uint64_t v) { return to_.unsignedInteger(v); }
    bool Double(double v) { return to_.number(v); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not asked for
    bool String(const char* s, rapidjson::SizeType n, bool) { return to_.string({s, n}); }
    bool StartObject() { return deeper() && to_.startObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return to_.key({s, n}); }
    bool EndObject(rapidjson::SizeType) { return --depth_, to_.endObject(); }
    bool StartArray() { return deeper() && to_.startArray(); }
    bool EndArray(rapidjson::SizeType) { return --depth_, to_.endArray(); }

private:
    // The parser does not recurse, but copying, comparing and printing a value does.
    bool deeper() {
        if (++depth_ <= kMaxJsonNesting) return true;
        tooDeepAt = at_.Tell();
        return false;
    }
    JsonEvents& to_;
    rapidjson::InsituStringStream& at_;
    int depth_ = 0;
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

bool readJsonEvents(const std::string& text, const std::string& file, JsonEvents& reader, std::string* error) {
    // rapidjson reads a NUL as the end of the text: one inside is refused here, as JSON does.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        if (error) *error = file + ": not valid JSON at " + lineAndColumn(text, nul + 1) + ": a NUL byte";
        return false;
    }
    if (size_t bad = notUtf8At(text); bad != std::string::npos) {
        if (error) *error = file + ": not valid JSON at " + lineAndColumn(text, bad + 1) + ": a byte that is not UTF-8";
        return false;
    }
    // A byte-order mark is no part of the document. The text ends at its NUL (none is inside).
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Strings are unescaped where they stand, in a copy of the text, instead of each being
    // copied out of it. The parser reads in aligned blocks of 16 bytes: the copy has room for
    // the last block past its end.
    std::string work;
    work.reserve(text.size() - start + 16);
    work.assign(text, start);
    rapidjson::InsituStringStream bytes(work.data());
    Relay relay(reader, bytes);
    rapidjson::Reader parser;
    // The encoding was checked above.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseInsituFlag;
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
