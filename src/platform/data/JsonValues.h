#pragma once
// Strict readers from JSON to field values: each returns false for a value
// of the wrong type instead of guessing.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Settings.h"

namespace rs {

// A refused value as a message shows it: bytes that are not UTF-8 are replaced, since
// nlohmann's dump() throws on them and a message must never end the game.
inline std::string shown(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline bool readBool(const nlohmann::json& j, bool& v) {
    if (!j.is_boolean()) return false;
    v = j.get<bool>();
    return true;
}

inline bool readInt(const nlohmann::json& j, int32_t& v) {
    if (j.is_number_integer()) {
        auto x = j.get<int64_t>();
        if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max()) return false;
        v = int32_t(x);
        return true;
    }
    if (j.is_number_float()) {  // 3.0 is fine, 3.5 is not
        double d = j.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
        v = int32_t(d);
        return true;
    }
    return false;
}

// Every number a document gives is at most this far from 0: room for any level (metres,
// newtons, seconds, canvas units), and small enough that sizes, masses and forces made
// from it stay within what the physics library can compute in floats.
inline constexpr double kMaxDocumentNumber = 1e6;
inline constexpr const char* kNumbersInRange = "(each from -1000000 to 1000000)";

inline bool readFloat(const nlohmann::json& j, float& v) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxDocumentNumber) return false;
    v = float(d);
    return true;
}

inline bool readString(const nlohmann::json& j, std::string& v) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}

inline bool readVec2(const nlohmann::json& j, Vec2& v) {
    if (!j.is_array() || j.size() != 2) return false;
    return readFloat(j[0], v.x) && readFloat(j[1], v.y);
}

inline bool readVec3(const nlohmann::json& j, Vec3& v) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    v.z = 0;
    return readFloat(j[0], v.x) && readFloat(j[1], v.y) && (j.size() == 2 || readFloat(j[2], v.z));
}

// A scale may be one number for both axes.
inline bool readScale(const nlohmann::json& j, Vec3& v) {
    float s;
    if (readFloat(j, s)) {
        v = {s, s, 1};
        return true;
    }
    v.z = 1;
    return readVec3(j, v) && (j.size() == 3 || (v.z = 1, true));
}

inline bool hexByte(const std::string& s, size_t at, float& out) {
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int hi = nib(s[at]), lo = nib(s[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = float(hi * 16 + lo) / 255.0f;
    return true;
}

inline bool readColor(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        c.a = 1;
        return hexByte(s, 1, c.r) && hexByte(s, 3, c.g) && hexByte(s, 5, c.b) && (s.size() == 7 || hexByte(s, 7, c.a));
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    c.a = 1;
    return readFloat(j[0], c.r) && readFloat(j[1], c.g) && readFloat(j[2], c.b) && (j.size() == 3 || readFloat(j[3], c.a));
}

// A list of layer names (or one name). `bad` receives an unknown name.
inline bool readLayerMask(const nlohmann::json& j, const Settings& s, LayerMask& m, std::string& bad) {
    auto one = [&](const nlohmann::json& n) {
        if (!n.is_string()) return false;
        int i = s.layerIndex(n.get<std::string>());
        if (i < 0) {
            bad = n.get<std::string>();
            return false;
        }
        m.bits |= 1u << i;
        return true;
    };
    m.bits = 0;
    if (j.is_string()) return one(j);
    if (!j.is_array()) return false;
    for (auto& n : j)
        if (!one(n)) return false;
    return true;
}

}  // namespace rs
