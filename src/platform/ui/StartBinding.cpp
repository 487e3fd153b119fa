#include "platform/ui/StartBinding.h"

#include "platform/core/Game.h"
#include "platform/ui/Button.h"

namespace rs {

void StartBinding::reflect(Reflect& r) { r("onStart", calls); }

void StartBinding::onStart() {
    const std::vector<Binding> now = calls;  // a handler may change this behaviour
    callBindings(game(), now, "start binding '" + entity().id() + "'");
}

}  // namespace rs
