#pragma once
// Evaluates the input actions of the game once per frame, at the start of it:
// every live asset with an enabled action reads the devices and raises its
// "performed" (and started, canceled) events before the frame's physics steps.
//
// Controls are read from Devices. A press the UI consumed reads 0 until it is
// released. Virtual controls act as the control they stand for while held:
// "left", "right" and "jump" (held by the on-screen buttons or a replay), so
// touch feeds the same bindings as the gamepad, and the player's own choices
// ("<Keyboard>/a" for "<Keyboard>/leftArrow"), so a remapped key feeds the
// bindings of the game's document without changing it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/input/InputActions.h"

namespace rs {

struct InputActionsDocument;

class InputSystem final : public System, public ControlSource {
public:
    explicit InputSystem(Game& game);
    ~InputSystem() override;

    // The input-actions document assets/input/NAME.json, read once per game;
    // null with the message (naming the file and entry) when it cannot be used.
    const InputActionsDocument* document(const std::string& name, std::string* error);

    // Evaluates the asset every frame for as long as it lives.
    void attach(InputActionAsset& asset);

    // Which control each virtual control stands for.
    void setVirtualControl(const std::string& name, const std::string& path);
    void clearVirtualControl(const std::string& name);
    const std::map<std::string, std::string>& virtualControls() const { return virtual_; }
    static const std::map<std::string, std::string>& defaultVirtualControls();

    // ControlSource over the game's devices.
    ControlId controlId(const std::string& path) const override;
    const std::string& controlPath(ControlId id) const override;
    float control(ControlId id) const override;
    std::vector<ControlId> actuatedControls() const override;
    void devicesRead(ControlId id, std::vector<uint16_t>& out) const override;
    uint64_t revision() const override;
    uint64_t deviceRevision(uint16_t device) const override;
    uint64_t mappingRevision() const override { return mappingRevision_; }
    double now() const override;

    void beginFrame(Game&) override;

private:
    // One control as the devices hold it (0 while consumed); a stick's direction also from its axis.
    float device(ControlId id) const;
    // What a control number reads besides itself, worked out on first use.
    struct Derived {
        bool known = false;
        ControlId axis = kNoControl;  // the stick axis a direction is half of
        float sign = 0;
        std::vector<ControlId> standIns;  // the virtual controls standing for it, by name
    };
    const Derived& derived(ControlId id) const;

    struct CachedDocument {
        std::unique_ptr<InputActionsDocument> doc;  // null when it failed
        std::string error;
    };
    Game& game_;
    std::map<std::string, CachedDocument> documents_;
    std::vector<Ref<InputActionAsset>> assets_;
    std::map<std::string, std::string> virtual_;
    uint64_t mappingRevision_ = 1;
    mutable std::vector<Derived> derived_;  // by control number, cleared when the mapping changes
};

// The game's input system (added on first use by games assembled without one).
InputSystem& inputSystem(Game& game);

}  // namespace rs
