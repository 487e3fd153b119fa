#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rs {

void Text::reflect(Reflect& r) { r("text", text)("fontSize", fontSize)("color", color); }

void Image::reflect(Reflect& r) { r("fillAmount", fillAmount)("color", color); }

void Button::reflect(Reflect& r) {
    r("interactable", interactable)("onClick", onClick);
    r.op("click", &Button::click);
}

void Button::click() {
    if (!interactable || !entity().activeInHierarchy()) return;
    game().trace().event("click", "#" + entity().id());
    const std::vector<std::string> targets = onClick;  // a handler may load a scene
    for (const std::string& b : targets) callBinding(game(), b, "button '" + entity().id() + "'");
}

bool callBinding(Game& game, const std::string& binding, const std::string& context) {
    // "#id/Type.op" or "#id.op"
    auto fail = [&](const std::string& what) {
        game.log().error(context + ": binding \"" + binding + "\": " + what);
        return false;
    };
    if (binding.size() < 2 || binding[0] != '#') return fail("expected \"#entity/Type.operation\"");
    const size_t dot = binding.rfind('.');
    if (dot == std::string::npos || dot < 2) return fail("expected \"#entity/Type.operation\"");
    std::string target = binding.substr(1, dot - 1), op = binding.substr(dot + 1), type;
    if (size_t slash = target.find('/'); slash != std::string::npos) {
        type = target.substr(slash + 1);
        target = target.substr(0, slash);
    }
    Entity* e = game.scene().findById(target);
    if (!e) return fail("no entity '" + target + "'");
    for (const auto& c : e->components()) {
        if (!type.empty() && c->typeName() != type) continue;
        if (invokeOperation(*c, op)) return true;
        if (!type.empty()) return fail(type + " has no operation \"" + op + "\"");
    }
    return fail(type.empty() ? "entity '" + target + "' has no operation \"" + op + "\"" : "entity '" + target + "' has no " + type);
}

}  // namespace rs
