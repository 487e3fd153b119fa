#pragma once
// The typed wrapper around the game's input actions (assets/input/playeraction1.json):
// looks the maps and actions up by name once and hands them out. Each ball owns one.
// A missing map or action makes construction fail: valid() is false, error()
// says what is missing, and every view is empty.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputActions.h"

namespace rs {
class InputSystem;
struct InputActionsDocument;
}  // namespace rs

class playeraction1 {
public:
    struct IPlayerActions {
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const rs::CallbackContext&) = 0;
        virtual void OnJump(const rs::CallbackContext&) = 0;
    };
    struct IUIActions {
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const rs::CallbackContext&) = 0;
        virtual void OnSubmit(const rs::CallbackContext&) = 0;
        virtual void OnCancel(const rs::CallbackContext&) = 0;
        virtual void OnPoint(const rs::CallbackContext&) = 0;
        virtual void OnClick(const rs::CallbackContext&) = 0;
        virtual void OnScrollWheel(const rs::CallbackContext&) = 0;
        virtual void OnMiddleClick(const rs::CallbackContext&) = 0;
        virtual void OnRightClick(const rs::CallbackContext&) = 0;
        virtual void OnTrackedDevicePosition(const rs::CallbackContext&) = 0;
        virtual void OnTrackedDeviceOrientation(const rs::CallbackContext&) = 0;
    };
    struct INewactionmapActions {
        virtual ~INewactionmapActions() = default;
        virtual void OnNewaction(const rs::CallbackContext&) = 0;
    };

    // What every map view shares: the map, enabling, and the callback subscriptions.
    class MapView {
    public:
        rs::InputActionMap* Get() const { return map_; }
        void Enable();
        void Disable();
        bool enabled() const;

    protected:
        friend class playeraction1;
        using Handler = std::function<void(const rs::CallbackContext&)>;
        // Subscribes each handler to the started, performed and canceled events
        // of its action, dropping the previous target's subscriptions.
        void subscribe(const std::vector<std::pair<rs::InputAction*, Handler>>& handlers);
        rs::InputActionMap* map_ = nullptr;

    private:
        struct Subscription {
            rs::InputAction* action;
            int started, performed, canceled;
        };
        std::vector<Subscription> subscriptions_;
    };

    class PlayerActions : public MapView {
    public:
        rs::InputAction* Move = nullptr;
        rs::InputAction* jump = nullptr;
        void SetCallbacks(IPlayerActions* target);
    };
    class UIActions : public MapView {
    public:
        rs::InputAction* Navigate = nullptr;
        rs::InputAction* Submit = nullptr;
        rs::InputAction* Cancel = nullptr;
        rs::InputAction* Point = nullptr;
        rs::InputAction* Click = nullptr;
        rs::InputAction* ScrollWheel = nullptr;
        rs::InputAction* MiddleClick = nullptr;
        rs::InputAction* RightClick = nullptr;
        rs::InputAction* TrackedDevicePosition = nullptr;
        rs::InputAction* TrackedDeviceOrientation = nullptr;
        void SetCallbacks(IUIActions* target);
    };
    class NewactionmapActions : public MapView {
    public:
        rs::InputAction* Newaction = nullptr;
        void SetCallbacks(INewactionmapActions* target);
    };

    // The game's own document, evaluated by `input` every frame.
    explicit playeraction1(rs::InputSystem& input);
    // Another document (tools, tests); with a null `input` nothing evaluates it.
    playeraction1(const rs::InputActionsDocument& doc, rs::InputSystem* input);
    ~playeraction1();
    playeraction1(const playeraction1&) = delete;
    playeraction1& operator=(const playeraction1&) = delete;

    bool valid() const { return asset != nullptr; }
    const std::string& error() const { return error_; }

    // The parsed actions asset (null after a failed construction or Dispose).
    std::unique_ptr<rs::InputActionAsset> asset;
    PlayerActions Player;
    UIActions UI;
    NewactionmapActions Newactionmap;

    void Enable();
    void Disable();

    // The control schemes by name, each index looked up once; null when the
    // document has no scheme of that name.
    const rs::InputControlScheme* KeyboardMouseScheme();
    const rs::InputControlScheme* GamepadScheme();
    const rs::InputControlScheme* TouchScheme();
    const rs::InputControlScheme* JoystickScheme();
    const rs::InputControlScheme* XRScheme();

    // Pass-through conveniences to the asset.
    std::optional<rs::InputBinding>& bindingMask();
    std::optional<std::vector<std::string>>& devices();
    const std::vector<rs::InputControlScheme>& controlSchemes() const;
    bool Contains(const rs::InputAction* action) const;
    std::vector<rs::InputAction*>::const_iterator begin() const { return actions_.begin(); }
    std::vector<rs::InputAction*>::const_iterator end() const { return actions_.end(); }
    std::vector<const rs::InputBinding*> bindings() const;
    // Null when there is none, unless asked to throw (std::invalid_argument).
    rs::InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    int FindBinding(const rs::InputBinding& mask, rs::InputAction*& action) const;
    void Dispose();

private:
    void build(const rs::InputActionsDocument* doc, rs::InputSystem* input);
    const rs::InputControlScheme* scheme(int& cachedIndex, const char* name);

    std::string error_;
    std::vector<rs::InputAction*> actions_;
    int m_KeyboardMouseSchemeIndex = -1;
    int m_GamepadSchemeIndex = -1;
    int m_TouchSchemeIndex = -1;
    int m_JoystickSchemeIndex = -1;
    int m_XRSchemeIndex = -1;
};
