/*
 * Turns trigger enter and exit events into operation calls: both go through one filter on the
 * enabled state and the other entity's tag, then to callBindings with a label naming this entity.
 */
#include "platform/ui/TriggerBinding.h"

#include "platform/core/Game.h"
#include "platform/ui/Button.h"

namespace rs {

void TriggerBinding::reflect(Reflect& r) { RS_FIELDS(r, tag, onEnter, onExit); }

void TriggerBinding::fire(const std::vector<Binding>& bindings, Entity& other) {
    if (!isEnabled() || (!tag.empty() && other.tag() != tag)) return;
    const std::vector<Binding> calls = bindings;  // a handler may change this behaviour
    callBindings(game(), calls, "trigger binding '" + entity().id() + "'");
}

void TriggerBinding::onTriggerEnter(Entity& other) { fire(onEnter, other); }
void TriggerBinding::onTriggerExit(Entity& other) { fire(onExit, other); }

}  // namespace rs
