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

void InputSystem::setVirtualControl(const std::string& name, const std::string& path) {
    auto it = virtual_.find(name);
    if (it != virtual_.end() && it->second == path) return;
    virtual_[name] = path;
    ++mappingRevision_;
    derived_.clear();
}

void InputSystem::clearVirtualControl(const std::string& name) {
    if (!virtual_.erase(name)) return;
    ++mappingRevision_;
    derived_.clear();
}

ControlId InputSystem::controlId(const std::string& path) const { return game_.devices().id(path); }

const std::string& InputSystem::controlPath(ControlId id) const { return game_.devices().path(id); }

const InputSystem::Derived& InputSystem::derived(ControlId id) const {
    if (id >= derived_.size()) derived_.resize(game_.devices().controlCount());
    Derived& d = derived_[id];
    if (d.known) return d;
    d.known = true;
    Devices& dev = game_.devices();
    const std::string path = dev.path(id);  // a copy: numbering more paths may move the table
    const std::string axis = directionAxis(path, &d.sign);
    if (!axis.empty()) d.axis = dev.id(axis);
    for (const auto& [name, target] : virtual_)
        if (target == path) d.standIns.push_back(dev.id(name));
    // Room for every number there is now, the ones just made too: a reader going through this
    // entry's stand-ins never has the table grow under it.
    derived_.resize(dev.controlCount());
    return derived_[id];
}

float InputSystem::device(ControlId id) const {
    const Devices& dev = game_.devices();
    if (dev.consumed(id)) return 0;
    if (float v = dev.value(id); v != 0) return v;
    // A stick's direction ("<Gamepad>/leftStick/up") is the positive or negative half of its axis.
    const Derived& d = derived(id);
    if (d.axis == kNoControl || dev.consumed(d.axis)) return 0;
    return std::max(0.0f, d.sign * dev.value(d.axis));
}

float InputSystem::control(ControlId id) const {
    float v = device(id);
    const size_t standIns = derived(id).standIns.size();
    for (size_t k = 0; k < standIns; ++k) {
        const float h = device(derived_[id].standIns[k]);  // by index: device() may look further
        if (std::fabs(h) > std::fabs(v)) v = h;
    }
    return v;
}

void InputSystem::devicesRead(ControlId id, std::vector<uint16_t>& out) const {
    const Devices& dev = game_.devices();
    const Derived& d = derived(id);
    out.push_back(dev.deviceOf(id));
    for (ControlId s : d.standIns) out.push_back(dev.deviceOf(s));
}

uint64_t InputSystem::revision() const { return game_.devices().revision(); }

uint64_t InputSystem::deviceRevision(uint16_t device) const { return game_.devices().deviceRevision(device); }

std::vector<ControlId> InputSystem::actuatedControls() const {
    std::vector<std::string> paths;
    for (const auto& [path, value] : game_.devices().all()) {
        auto vt = virtual_.find(path);
        if (vt != virtual_.end()) paths.push_back(vt->second);
        // A stand-in that is a device control of its own is actuated as itself too.
        if (vt == virtual_.end() || path[0] == '<') paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<ControlId> out;
    for (const std::string& p : paths) out.push_back(controlId(p));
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
