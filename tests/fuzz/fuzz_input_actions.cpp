// Arbitrary bytes as an input-actions document (assets/input/NAME.json): refused, or built
// into an asset (and into the ball's typed view of it) whose actions are enabled and fed by
// every control the bindings name: pressed, pushed both ways, released.

#include <cmath>
#include <set>

#include "Fuzz.h"
#include "platform/input/InputActionsDocument.h"
#include "platform/input/InputSystem.h"
#include "player/playeraction1.h"

namespace {

// A handler reads what an action gives, as a behaviour would.
void readEvent(const rs::CallbackContext& c) {
    rs::fuzz::require(std::isfinite(c.value.x) && std::isfinite(c.value.y), "an action's value is a number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rs::InputActionsDocument doc;
    std::string error;
    if (!rs::parseInputActions(rs::fuzz::text(data, size), "fuzz.json", doc, &error)) return 0;

    rs::fuzz::FuzzGame g;
    rs::InputSystem& input = rs::inputSystem(g.game());
    playeraction1 typed(doc, &input);
    typed.Enable();

    rs::InputActionAsset asset(doc);
    input.attach(asset);
    for (rs::InputAction* a : asset.allActions()) {
        a->started += readEvent;
        a->performed += readEvent;
        a->canceled += readEvent;
        asset.FindAction(a->name());
        asset.FindAction(a->actionMap().name() + "/" + a->name());
    }
    if (!asset.controlSchemes().empty()) {
        const rs::InputControlScheme& first = asset.controlSchemes().front();
        asset.FindControlSchemeIndex(first.name);
        rs::InputBinding mask;
        mask.groups = first.bindingGroup;
        asset.bindingMask = mask;
        std::vector<std::string> layouts;
        for (const auto& d : first.devices) layouts.push_back(d.devicePath);
        asset.devices = layouts;
    }
    asset.Enable();

    // Every concrete control, at most a few dozen: each is a frame or four.
    std::set<std::string> controls;
    for (const rs::InputBinding* b : asset.allBindings())
        if (!b->isComposite && controls.size() < 24) controls.insert(b->path);
    for (const std::string& c : controls) {
        for (float v : {1.0f, -0.75f, 0.25f, 0.0f}) {
            g->devices().set(c, v);
            g->frame(1.0 / 60);
        }
    }
    asset.Disable();
    typed.Disable();
    return 0;
}
