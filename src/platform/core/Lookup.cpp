/*
 * Defined here so that Lookup.h can leave Game merely forward declared.
 */
#include "platform/core/Lookup.h"

#include "platform/core/Game.h"

namespace rs {

std::vector<Entity*> findAllTaggedIn(Game& game, const std::string& tag) { return game.findAllTagged(tag); }

}  // namespace rs
