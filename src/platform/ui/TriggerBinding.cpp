#include "platform/ui/TriggerBinding.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

namespace rs {

void TriggerBinding::reflect(Reflect& r) { r("tag", tag)("onEnter", onEnter)("onExit", onExit); }

void TriggerBinding::onCreate() {
    // A typo in a binding shows when the scene starts, not at the first contact.
    auto check = [&](const std::vector<std::string>& list, const char* field) {
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string problem = checkBinding(game(), list[i]);
            if (!problem.empty())
                game().log().warn(game().scene().path + ": entity '" + entity().id() + "': TriggerBinding." + field +
                                   "[" + std::to_string(i) + "] \"" + list[i] + "\": " + problem);
        }
    };
    check(onEnter, "onEnter");
    check(onExit, "onExit");
}

void TriggerBinding::fire(const std::vector<std::string>& bindings, Entity& other) {
    if (!isEnabled() || (!tag.empty() && other.tag() != tag)) return;
    const std::vector<std::string> calls = bindings;  // a handler may change this behaviour
    for (const std::string& b : calls) callBinding(game(), b, "trigger binding '" + entity().id() + "'");
}

void TriggerBinding::onTriggerEnter(Entity& other) { fire(onEnter, other); }
void TriggerBinding::onTriggerExit(Entity& other) { fire(onExit, other); }

}  // namespace rs
