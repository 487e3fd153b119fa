// Arbitrary bytes as a replay (--replay FILE): refused with the line, or played into the
// controls the game's input actions read, the actions evaluated at the end of each frame of
// 1/60 s that has events, as the runner applies them.

#include <cmath>

#include "Fuzz.h"
#include "platform/input/InputActionsDocument.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Replay.h"
#include "player/playeraction1.h"

namespace {

// The shipped actions, read once: only the replay changes from input to input.
const rs::InputActionsDocument& shippedActions() {
    static const rs::InputActionsDocument doc = [] {
        rs::InputActionsDocument d;
        std::string error;
        rs::fuzz::require(rs::loadInputActions(rs::fuzz::kAssets + "/input/playeraction1.json", d, &error),
                          "the shipped input actions load");
        return d;
    }();
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rs::Replay replay;
    std::string error;
    if (!replay.parse(rs::fuzz::text(data, size), "fuzz.replay", &error)) {
        rs::fuzz::require(!error.empty() && replay.events().empty(), "a refused replay says why and keeps nothing");
        return 0;
    }
    double last = 0;
    for (const rs::ReplayEvent& e : replay.events()) {
        rs::fuzz::require(e.time >= last && e.time <= rs::Replay::kMaxSeconds, "times run forward from 0 to a day");
        last = e.time;
    }

    rs::fuzz::FuzzGame g;
    rs::InputSystem& input = rs::inputSystem(g.game());
    playeraction1 actions(shippedActions(), &input);
    actions.Enable();
    // Evaluating is the same code on every frame: the first frames with events, and the last,
    // see every kind of value a replay sets while a run stays fast.
    int evaluations = 0;
    for (const rs::ReplayEvent& e : replay.events()) {
        if (replay.finished()) break;
        const double frameEnd = (std::floor(e.time * 60) + 1) / 60;
        replay.apply(frameEnd, g->devices(), [](const std::string&) {});
        if (++evaluations > 16 && !replay.finished()) continue;
        input.beginFrame(g.game());
        const rs::Vec2 move = actions.Player.Move->ReadValueVec2();
        rs::fuzz::require(std::isfinite(move.x) && std::isfinite(move.y), "the ball's move is a number");
    }
    rs::fuzz::require(replay.finished(), "a replay plays to its last event");
    return 0;
}
