#include "platform/data/JsonDocument.h"

#include <array>
#include <cstdint>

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

// Passes every value on and keeps the parser's complaint.
class Relay final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Relay(nlohmann::json_sax<nlohmann::json>& to) : to_(to) {}
    std::string complaint;  // set when the text itself is wrong
    const std::string* text = nullptr;
    const std::string* file = nullptr;

    bool null() override { return to_.null(); }
    bool boolean(bool v) override { return to_.boolean(v); }
    bool number_integer(number_integer_t v) override { return to_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return to_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return to_.number_float(v, s); }
    bool string(string_t& v) override { return to_.string(v); }
    bool binary(binary_t& v) override { return to_.binary(v); }
    bool start_object(std::size_t n) override { return to_.start_object(n); }
    bool key(string_t& v) override { return to_.key(v); }
    bool end_object() override { return to_.end_object(); }
    bool start_array(std::size_t n) override { return to_.start_array(n); }
    bool end_array() override { return to_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        complaint = describeJsonError(*text, *file, static_cast<const nlohmann::json::exception&>(e));
        return false;
    }

private:
    nlohmann::json_sax<nlohmann::json>& to_;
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
    if (!nestedWithinLimit(text, file, error)) return false;
    Relay relay(reader);
    relay.text = &text;
    relay.file = &file;
    if (nlohmann::json::sax_parse(text, &relay)) return true;
    if (error && !relay.complaint.empty()) *error = relay.complaint;
    return false;
}

}  // namespace rs
