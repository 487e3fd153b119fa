#pragma once
// Seedable random numbers that give the same sequence on every machine
// (std distributions differ between standard libraries, so none is used).

#include <cstdint>
#include <random>

namespace rs {

class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // Uniform integer in [lo, hi) like the engine's Range(int, int); hi <= lo gives lo.
    int32_t range(int32_t lo, int32_t hi) {
        if (hi <= lo) return lo;
        const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
        const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
        uint64_t v;
        do v = gen_(); while (v >= limit);
        return int32_t(int64_t(lo) + int64_t(v % span));
    }
    // Uniform float in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * float(gen_() >> 8) * (1.0f / 16777215.0f); }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 gen_;
};

}  // namespace rs
