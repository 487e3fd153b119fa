/*
 * One endless coroutine, begun at start, slides the entity along a straight line and advances it
 * once per pass of the inner loop.
 */
#include "mechanisms/Shuttle.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

void mb::reflect(rs::Reflect& r) { r("pointB", pointB)("control", control); }

void mb::onStart() { run(Start()); }

rs::Sequence mb::Start() {
    rs::Transform& t = entity().transform();
    const rs::Vec3 a = t.position();
    const rs::Vec3 b{pointB.x, pointB.y, 0};
    for (;;) {
        for (int leg = 0; leg < 2; ++leg) {
            const rs::Vec3 from = leg == 0 ? a : b, to = leg == 0 ? b : a;
            // Progress in double with the waits' slack, so 3 / control seconds is exactly that many frames.
            double i = 0;
            do {
                i += double(game().time().deltaTime) * control / 3.0;
                // Snapping to 1 keeps a leg from overshooting its end. With `control` 3 and a
                // deltaTime of 0.02, `i` grows by 0.02 and the leg takes 50 steps.
                const float k = i >= 1 - 1e-7 ? 1.0f : float(i);
                t.setPosition(from + (to - from) * k);
                co_await wait(0);
            } while (i < 1 - 1e-7);
        }
    }
}
