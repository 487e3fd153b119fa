#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/input/ControlPaths.h"
#include "platform/input/InputActionsDocument.h"

namespace rs {

InputSystem::InputSystem(Game& game) : game_(game), virtual_(defaultVirtualControls()) {}

InputSystem::~InputSystem() {
    // An asset that outlives its game reads nothing from then on.
    for (auto& r : assets_)
        if (InputActionAsset* a = r.get()) a->attach(nullptr);
}

const std::map<std::string, std::string>& InputSystem::defaultVirtualControls() {
    // The on-screen buttons stand in for a gamepad: the same bindings as a pad.
    // The player's own bindings add device controls (PlayerBindings).
    static const std::map<std::string, std::string> table{
        {"left", "<Gamepad>/dpad/left"},
        {"right", "<Gamepad>/dpad/right"},
        {"jump", "<Gamepad>/buttonSouth"},
    };
    return table;
}

const InputActionsDocument* InputSystem::document(const std::string& name, std::string* error) {
    auto it = documents_.find(name);
    if (it == documents_.end()) {
        CachedDocument c;
        auto doc = std::make_unique<InputActionsDocument>();
        const std::string path = game_.assetsDir() + "/input/" + name + ".json";
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            c.error = "input actions: \"" + name + "\" is not a document name";
        else if (loadInputActions(path, *doc, &c.error))
            c.doc = std::move(doc);
        it = documents_.emplace(name, std::move(c)).first;
    }
    if (!it->second.doc && error) *error = it->second.error;
    return it->second.doc.get();
}

void InputSystem::attach(InputActionAsset& asset) {
    asset.attach(this);
    assets_.emplace_back(&asset);
}

float InputSystem::device(const std::string& path) const {
    const Devices& dev = game_.devices();
    if (dev.consumed(path)) return 0;
    if (float v = dev.value(path); v != 0) return v;
    // A stick's direction ("<Gamepad>/leftStick/up") is the positive or negative half of its axis.
    float sign = 0;
    const std::string axis = directionAxis(path, &sign);
    if (axis.empty() || dev.consumed(axis)) return 0;
    return std::max(0.0f, sign * dev.value(axis));
}

float InputSystem::control(const std::string& path) const {
    float v = device(path);
    for (const auto& [name, target] : virtual_) {
        if (target != path) continue;
        const float h = device(name);
        if (std::fabs(h) > std::fabs(v)) v = h;
    }
    return v;
}

std::vector<std::string> InputSystem::actuatedControls() const {
    std::vector<std::string> out;
    for (const auto& [path, value] : game_.devices().all()) {
        auto vt = virtual_.find(path);
        if (vt != virtual_.end()) out.push_back(vt->second);
        // A stand-in that is a device control of its own is actuated as itself too.
        if (vt == virtual_.end() || path[0] == '<') out.push_back(path);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

double InputSystem::now() const { return game_.time().unscaledTime; }

void InputSystem::beginFrame(Game&) {
    std::erase_if(assets_, [](const Ref<InputActionAsset>& r) { return !r; });
    // Over a copy: a handler may create (a spawned ball) or dispose assets.
    const std::vector<Ref<InputActionAsset>> live = assets_;
    for (const auto& r : live)
        if (InputActionAsset* a = r.get(); a && a->anyEnabled()) a->update(*this);
}

InputSystem& inputSystem(Game& game) {
    if (InputSystem* s = game.system<InputSystem>()) return *s;
    return game.addSystem(std::make_unique<InputSystem>(game));
}

}  // namespace rs
