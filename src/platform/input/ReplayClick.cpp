/*
 * Resolves an entity id from a replay and presses the first component that accepts "click"; a miss
 * is only logged.
 */
#include "platform/input/ReplayClick.h"

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"

namespace rs {

void clickReplayTarget(Game& game, const std::string& id) {
    Entity* e = game.scene().findById(id);
    if (!e || !e->activeInHierarchy()) {
        game.log().error("replay: no active entity '" + id + "' to click");
        return;
    }
    // Component order decides, and the first success ends the search, so one event presses once.
    for (const auto& c : e->components())
        if (invokeOperation(*c, "click")) return;  // the button traces its own press
    game.log().error("replay: entity '" + id + "' has nothing to click");
}

}  // namespace rs
