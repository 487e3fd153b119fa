#include "platform/ui/StartBinding.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

namespace rs {

void StartBinding::reflect(Reflect& r) { r("onStart", calls); }

void StartBinding::onCreate() {
    // A typo shows when the scene starts, with the field it is in.
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string problem = checkBinding(game(), calls[i]);
        if (!problem.empty())
            game().log().warn(game().scene().path + ": entity '" + entity().id() + "': StartBinding.onStart[" +
                               std::to_string(i) + "] \"" + calls[i] + "\": " + problem);
    }
}

void StartBinding::onStart() {
    const std::vector<std::string> now = calls;  // a handler may change this behaviour
    for (const std::string& b : now) callBinding(game(), b, "start binding '" + entity().id() + "'");
}

}  // namespace rs
