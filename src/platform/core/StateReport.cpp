/*
 * Turns the state of a running game into text and a 64-bit hash for comparing runs. The report
 * takes the scene's entities in their stored order, passes over those no longer alive, and ends
 * with the hash. The hash also covers the scene name, game time, rotation, scale and stored
 * progress, so it can differ where the printed lines agree.
 */
#include "platform/core/StateReport.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Game.h"
#include "platform/store/ProgressStore.h"

namespace rs {

namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
    }
    void str(const std::string& s) {
        bytes(s.data(), s.size());
        // Hashes the literal's terminating zero as a separator, so "ab", "c" and "a", "bc" do not
        // feed in the same bytes.
        bytes("", 1);
    }
    void f(float v) {
        if (v == 0) v = 0;  // -0 and 0 are one state
        bytes(&v, sizeof v);
    }
    void d(double v) { bytes(&v, sizeof v); }
    void i(int64_t v) { bytes(&v, sizeof v); }
};
}  // namespace

uint64_t stateHash(const Game& game) {
    Fnv h;
    h.str(game.scene().name);
    h.d(game.time().time);
    for (const auto& e : game.scene().entities()) {
        if (!e->lifetime().alive()) continue;
        h.str(e->id());
        h.str(e->tag());
        // Both flags fit in 0 to 3: an entity active itself under an inactive parent gives 2.
        h.i(e->activeSelf() * 2 + e->activeInHierarchy());
        const Transform& t = e->transform();
        Vec3 p = t.position();
        h.f(p.x);
        h.f(p.y);
        h.f(p.z);
        h.f(t.rotation());
        h.f(t.localScale.x);
        h.f(t.localScale.y);
    }
    for (auto& [k, v] : game.store().all()) {
        h.str(k);
        h.i(v);
    }
    return h.h;
}

std::string stateReport(const Game& game) {
    std::string out;
    char line[512];
    for (const auto& e : game.scene().entities()) {
        if (!e->lifetime().alive()) continue;
        Vec3 p = e->transform().position();
        std::snprintf(line, sizeof line, "%s tag=%s active=%d position=%.4f,%.4f,%.4f\n", e->id().c_str(),
                      e->tag().empty() ? "-" : e->tag().c_str(), e->activeInHierarchy() ? 1 : 0, p.x, p.y, p.z);
        out += line;
    }
    std::snprintf(line, sizeof line, "state-hash %016llx\n", (unsigned long long)stateHash(game));
    out += line;
    return out;
}

}  // namespace rs
