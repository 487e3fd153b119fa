#pragma once
// A behaviour whose operations count the presses that reach them, and helpers
// that drive the pointer and keys as the window backend does.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"
#include "support/TestGame.h"

namespace rs::test {

class ClickProbe : public Behaviour {
public:
    int a = 0, b = 0, c = 0;
    void reflect(Reflect& r) override { r.op("a", &ClickProbe::hitA).op("b", &ClickProbe::hitB).op("c", &ClickProbe::hitC); }
    void hitA() { ++a; }
    void hitB() { ++b; }
    void hitC() { ++c; }
};

inline void registerClickProbe(Registry& r) { r.add<ClickProbe>("ClickProbe", false); }

// A press and release at (x, y) in canvas units, one frame each, as a mouse click or a tap.
inline void tap(TestGame& tg, float x, float y) {
    tg->devices().set("<Pointer>/x", x);
    tg->devices().set("<Pointer>/y", y);
    tg->devices().press("<Pointer>/press");
    tg.frames(1);
    tg->devices().release("<Pointer>/press");
    tg.frames(1);
}

// A key pressed for one frame and released.
inline void key(TestGame& tg, const std::string& path) {
    tg->devices().press(path);
    tg.frames(1);
    tg->devices().release(path);
    tg.frames(1);
}

}  // namespace rs::test
