#pragma once
// Input actions: named maps of actions, each fed by bindings to control paths
// ("<Keyboard>/space") or by composites of parts (a 1D axis of a negative and
// a positive control). An asset is built from a parsed document
// (InputActionsDocument.h) and evaluated by the InputSystem once per frame
// while any of its actions is enabled.
//
// Events, per action type:
//   Value:       started when it leaves zero, performed on every change while
//                non-zero, canceled when it returns to zero.
//   Button:      started and performed on press, canceled on release.
//   PassThrough: performed on press (or on any change while non-zero, for a
//                vector), canceled on release.
// With several bindings the most actuated control wins (the earlier binding on a tie).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/ControlPaths.h"

namespace rs {

struct InputActionsDocument;
struct InputBinding;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// Reads the controls. The InputSystem implements it over the devices; bindings
// are compiled against it once (paths to control numbers) and read by number.
class ControlSource {
public:
    virtual ~ControlSource() = default;
    // The number of a control path, the same for the source's whole life.
    virtual ControlId controlId(const std::string& path) const = 0;
    virtual const std::string& controlPath(ControlId id) const = 0;
    // The value of one concrete control (0 when not actuated).
    virtual float control(ControlId id) const = 0;
    // Every control that may currently be actuated (for wildcard bindings), in order of path.
    virtual std::vector<ControlId> actuatedControls() const = 0;
    // The devices `control(id)` reads: the control's own, and those of what stands in for it.
    virtual void devicesRead(ControlId id, std::vector<uint16_t>& out) const = 0;
    // Moves on every change of what `control` may read; per device, when it last moved there.
    virtual uint64_t revision() const = 0;
    virtual uint64_t deviceRevision(uint16_t device) const = 0;
    // Moves when what a control number reads changes (a virtual control set or cleared):
    // readings compiled before it are compiled again.
    virtual uint64_t mappingRevision() const = 0;
    virtual double now() const { return 0; }
};

class InputAction;

struct CallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value;
    double time = 0;
    float ReadValueFloat() const { return value.x; }
    Vec2 ReadValueVec2() const { return value; }
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
};

// One event of an action. `+=` subscribes and returns a token for `-=`.
class InputEvent {
public:
    using Handler = std::function<void(const CallbackContext&)>;
    int operator+=(Handler h);
    void operator-=(int token);
    size_t subscribers() const { return handlers_.size(); }
    void fire(const CallbackContext& ctx) const;

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

struct InputBinding {
    std::string name;    // a composite's kind name, or the part name ("negative", "positive"...)
    std::string id;
    std::string path;    // control path; for a composite its kind ("1DAxis", "2DVector")
    std::string groups;  // binding groups separated by ';' (control scheme names)
    std::string action;  // the action's name in its map
    std::string interactions, processors;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // The groups as a list.
    std::vector<std::string> groupList() const;
};

struct InputControlScheme {
    struct Device {
        std::string devicePath;  // "<Keyboard>"
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<Device> devices;
};

class InputActionMap;
class InputActionAsset;

class InputAction {
public:
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    InputActionMap& actionMap() const { return *map_; }

    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();
    InputActionPhase phase() const { return phase_; }

    // The value as of the last evaluation (0 while disabled).
    float ReadValueFloat() const { return value_.x; }
    Vec2 ReadValueVec2() const { return value_; }
    template <class T>
    T ReadValue() const;
    bool IsPressed() const { return value_.length() >= kPressPoint; }

    // The bindings of this action, composites with their parts, in document order.
    std::vector<const InputBinding*> bindings() const;

    InputEvent started, performed, canceled;

    static constexpr float kPressPoint = 0.5f;

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    InputAction() = default;
    // A binding compiled against the source: what to read, by control number.
    struct Compiled {
        enum class Kind : uint8_t { Control, Vector, Axis1D, Vector2D } kind = Kind::Control;
        ControlReading control;  // Control
        VectorReading vector;    // Vector
        std::vector<std::pair<int, ControlReading>> parts;  // composites: part slot, reading
    };
    void compile(const ControlSource& src);
    // Whether anything this action reads has changed since it was last evaluated.
    bool changed(const ControlSource& src) const;
    Vec2 evaluate(const ControlSource& src);
    void apply(Vec2 v, double time);  // fires the events for the change to v

    InputActionMap* map_ = nullptr;
    std::string name_, id_, expectedControlType_;
    InputActionType type_ = InputActionType::Value;
    bool initialStateCheck_ = false;
    bool enabled_ = false;
    bool baselinePending_ = false;  // the first evaluation after Enable sets the value silently
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Vec2 value_;
    std::vector<Compiled> compiled_;
    std::vector<uint16_t> devicesRead_;  // sorted; with a pattern every device counts
    bool readsAnyDevice_ = false;
    bool fresh_ = false;            // evaluated at least once since compiled and enabled
    uint64_t evaluatedAt_ = 0;      // the source's revision then
};

template <>
inline float InputAction::ReadValue<float>() const { return value_.x; }
template <>
inline Vec2 InputAction::ReadValue<Vec2>() const { return value_; }

class InputActionMap {
public:
    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset& asset() const { return *asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    InputAction* FindAction(const std::string& nameOrId) const;
    void Enable();
    void Disable();
    bool enabled() const;  // every action enabled

private:
    friend class InputActionAsset;
    friend class InputAction;
    InputActionAsset* asset_ = nullptr;
    std::string name_, id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

class InputActionAsset final : public Object {
public:
    explicit InputActionAsset(const InputActionsDocument& doc);
    ~InputActionAsset() override;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

    InputActionMap* FindActionMap(const std::string& nameOrId) const;
    // "Map/action" or a bare action name (the first map that has it) or an id.
    InputAction* FindAction(const std::string& nameOrId) const;
    // The index of the scheme of that name, or -1.
    int FindControlSchemeIndex(const std::string& name) const;
    // The first binding matching the mask's non-empty fields (path, groups, name,
    // action, id), with its action; -1 and null when there is none.
    int FindBinding(const InputBinding& mask, InputAction** action) const;
    bool Contains(const InputAction* action) const;
    std::vector<InputAction*> allActions() const;
    std::vector<const InputBinding*> allBindings() const;

    // Only bindings in this group take part (empty: all).
    std::optional<InputBinding> bindingMask;
    // Only bindings of these device layouts ("<Gamepad>") take part (empty: all).
    std::optional<std::vector<std::string>> devices;

    void Enable();
    void Disable();
    bool anyEnabled() const;

    // Evaluation, by the InputSystem once per frame (and at Enable when attached).
    void update(const ControlSource& src);
    void attach(const ControlSource* src) {
        source_ = src;
        compiledFor_ = nullptr;
    }
    const ControlSource* source() const { return source_; }

    // A binding takes part under the mask and device filter.
    bool bindingActive(const InputBinding& b) const;

private:
    friend class InputAction;
    // Compiles every action again when the source, what it maps or the filters changed.
    void ensureCompiled(const ControlSource& src);

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    const ControlSource* source_ = nullptr;
    // What the actions were compiled under.
    const ControlSource* compiledFor_ = nullptr;
    uint64_t compiledMapping_ = 0;
    std::string compiledGroups_;
    std::optional<std::vector<std::string>> compiledDevices_;
};

}  // namespace rs
