#pragma once
// Small value types shared by every subsystem. Plain structs, no dependencies.

#include <cmath>
#include <cstdint>

namespace rs {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

namespace detail {
template <class V>
V moveToward(V from, V to, float step) {
    const V d = to - from;
    const float len = d.length();
    if (len <= step || len == 0.0f) return to;
    return from + d * (step / len);
}
}  // namespace detail

// Moves `from` toward `to` by at most `step`, landing on `to` when it is nearer
// (never overshooting). A negative step moves away.
inline Vec2 moveToward(Vec2 from, Vec2 to, float step) { return detail::moveToward(from, to, step); }
inline Vec3 moveToward(Vec3 from, Vec3 to, float step) { return detail::moveToward(from, to, step); }

// A set of physics layers (up to 16), as tested by ground probes and queries.
struct LayerMask {
    uint32_t bits = 0;
    constexpr bool contains(int layer) const { return layer >= 0 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace rs
