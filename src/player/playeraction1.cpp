/*
 * Wraps an input actions document in typed access to its maps and actions. Construction builds an
 * asset from the document, looks up each expected map and action, and publishes the asset and its
 * views only if all of them were found; otherwise error_ holds the reason and there is no asset.
 * The views Player, UI and Newactionmap hold plain pointers into the asset, which this object
 * owns, so Dispose empties them before it releases the asset. Without an asset the methods for the
 * whole asset do nothing or return an empty result.
 */
#include "player/playeraction1.h"

#include <stdexcept>

#include "platform/input/InputActionsDocument.h"
#include "platform/input/InputSystem.h"

// ---- map views --------------------------------------------------------------

void playeraction1::MapView::Enable() {
    if (map_) map_->Enable();
}

void playeraction1::MapView::Disable() {
    if (map_) map_->Disable();
}

bool playeraction1::MapView::enabled() const { return map_ && map_->enabled(); }

// Replaces the current handlers instead of adding to them, so setting callbacks twice does not
// deliver an event twice. An empty list just unsubscribes.
void playeraction1::MapView::subscribe(const std::vector<std::pair<rs::InputAction*, Handler>>& handlers) {
    for (const Subscription& s : subscriptions_) {
        // Each += returned a token, and removing by that token leaves handlers that others added
        // to the same action in place, such as the jump handler of CatControl.
        s.action->started -= s.started;
        s.action->performed -= s.performed;
        s.action->canceled -= s.canceled;
    }
    subscriptions_.clear();
    for (const auto& [action, handler] : handlers) {
        // Views of a failed build hold null actions; those entries are skipped.
        if (!action || !handler) continue;
        subscriptions_.push_back(
            {action, action->started += handler, action->performed += handler, action->canceled += handler});
    }
}

void playeraction1::PlayerActions::SetCallbacks(IPlayerActions* t) {
    // Null means no receiver: the old handlers are removed and none are added.
    if (!t) return subscribe({});
    // The handlers capture the raw pointer, so the receiver must live until SetCallbacks is called
    // again or the wrapper is disposed. Each handler is hooked to started, performed and canceled,
    // so one press can call OnJump more than once; the receiver tells the phases apart by the
    // context.
    subscribe({{Move, [t](const rs::CallbackContext& c) { t->OnMove(c); }},
               {jump, [t](const rs::CallbackContext& c) { t->OnJump(c); }}});
}

void playeraction1::UIActions::SetCallbacks(IUIActions* t) {
    if (!t) return subscribe({});
    subscribe({{Navigate, [t](const rs::CallbackContext& c) { t->OnNavigate(c); }},
               {Submit, [t](const rs::CallbackContext& c) { t->OnSubmit(c); }},
               {Cancel, [t](const rs::CallbackContext& c) { t->OnCancel(c); }},
               {Point, [t](const rs::CallbackContext& c) { t->OnPoint(c); }},
               {Click, [t](const rs::CallbackContext& c) { t->OnClick(c); }},
               {ScrollWheel, [t](const rs::CallbackContext& c) { t->OnScrollWheel(c); }},
               {MiddleClick, [t](const rs::CallbackContext& c) { t->OnMiddleClick(c); }},
               {RightClick, [t](const rs::CallbackContext& c) { t->OnRightClick(c); }},
               {TrackedDevicePosition, [t](const rs::CallbackContext& c) { t->OnTrackedDevicePosition(c); }},
               {TrackedDeviceOrientation, [t](const rs::CallbackContext& c) { t->OnTrackedDeviceOrientation(c); }}});
}

void playeraction1::NewactionmapActions::SetCallbacks(INewactionmapActions* t) {
    if (!t) return subscribe({});
    subscribe({{Newaction, [t](const rs::CallbackContext& c) { t->OnNewaction(c); }}});
}

// ---- construction -----------------------------------------------------------

namespace {
const char* const kDocument = "playeraction1";
}

// Failure is reported through error_ and not by an exception, so the caller has to check for it
// after construction, as CatControl does with valid().
playeraction1::playeraction1(rs::InputSystem& input) {
    std::string err;
    const rs::InputActionsDocument* doc = input.document(kDocument, &err);
    if (!doc) {
        error_ = "playeraction1: " + err;
        return;
    }
    build(doc, &input);
}

// Builds from a document the caller already has; with a null input system the asset is built but
// attached to nothing.
playeraction1::playeraction1(const rs::InputActionsDocument& doc, rs::InputSystem* input) { build(&doc, input); }

playeraction1::~playeraction1() { Dispose(); }

// Works on local copies first, so a document that lacks one entry never leaves the wrapper half
// filled.
void playeraction1::build(const rs::InputActionsDocument* doc, rs::InputSystem* input) {
    auto built = std::make_unique<rs::InputActionAsset>(*doc);
    const std::string source = doc->name.empty() ? std::string("the input actions") : "\"" + doc->name + "\"";

    // Every lookup must succeed; the first that does not is the message.
    auto map = [&](const char* name) -> rs::InputActionMap* {
        rs::InputActionMap* m = built->FindActionMap(name);
        if (!m && error_.empty()) error_ = "playeraction1: " + source + " has no action map \"" + name + "\"";
        return m;
    };
    auto action = [&](rs::InputActionMap* m, const char* name) -> rs::InputAction* {
        rs::InputAction* a = m ? m->FindAction(name) : nullptr;
        // A missing map has already set the message, so its actions stay silent; without the test
        // on m, m->name() would dereference null.
        if (m && !a && error_.empty())
            error_ = "playeraction1: " + source + " has no action \"" + name + "\" in map \"" + m->name() + "\"";
        return a;
    };

    PlayerActions player;
    player.map_ = map("Player");
    player.Move = action(player.map_, "Move");
    player.jump = action(player.map_, "jump");

    UIActions ui;
    ui.map_ = map("UI");
    ui.Navigate = action(ui.map_, "Navigate");
    ui.Submit = action(ui.map_, "Submit");
    ui.Cancel = action(ui.map_, "Cancel");
    ui.Point = action(ui.map_, "Point");
    ui.Click = action(ui.map_, "Click");
    ui.ScrollWheel = action(ui.map_, "ScrollWheel");
    ui.MiddleClick = action(ui.map_, "MiddleClick");
    ui.RightClick = action(ui.map_, "RightClick");
    ui.TrackedDevicePosition = action(ui.map_, "TrackedDevicePosition");
    ui.TrackedDeviceOrientation = action(ui.map_, "TrackedDeviceOrientation");

    NewactionmapActions extra;
    extra.map_ = map("New action map");
    extra.Newaction = action(extra.map_, "New action");

    if (!error_.empty()) return;  // the views stay empty, the asset is dropped
    Player = player;
    UI = ui;
    Newactionmap = extra;
    // Moving the unique_ptr hands over ownership without moving the asset itself, so the pointers
    // just copied into the views remain valid.
    asset = std::move(built);
    actions_ = asset->allActions();
    if (input) input->attach(*asset);
}

// ---- whole asset ------------------------------------------------------------

void playeraction1::Enable() {
    if (asset) asset->Enable();
}

void playeraction1::Disable() {
    if (asset) asset->Disable();
}

// An index of -1 means not looked up yet. A found index, say 2, is kept and used directly from
// then on, while a result of -1 is searched again at the next call.
const rs::InputControlScheme* playeraction1::scheme(int& cachedIndex, const char* name) {
    if (!asset) return nullptr;
    if (cachedIndex == -1) cachedIndex = asset->FindControlSchemeIndex(name);
    if (cachedIndex < 0) return nullptr;
    return &asset->controlSchemes()[size_t(cachedIndex)];
}

const rs::InputControlScheme* playeraction1::KeyboardMouseScheme() {
    return scheme(m_KeyboardMouseSchemeIndex, "Keyboard&Mouse");
}
const rs::InputControlScheme* playeraction1::GamepadScheme() { return scheme(m_GamepadSchemeIndex, "Gamepad"); }
const rs::InputControlScheme* playeraction1::TouchScheme() { return scheme(m_TouchSchemeIndex, "Touch"); }
const rs::InputControlScheme* playeraction1::JoystickScheme() { return scheme(m_JoystickSchemeIndex, "Joystick"); }
const rs::InputControlScheme* playeraction1::XRScheme() { return scheme(m_XRSchemeIndex, "XR"); }

// Returns a reference that callers may write through. Without an asset it refers to a shared
// static placeholder, cleared on each such call, so a mask written there does not carry over to
// the next call.
std::optional<rs::InputBinding>& playeraction1::bindingMask() {
    static std::optional<rs::InputBinding> none;
    if (!asset) return none = std::nullopt;
    return asset->bindingMask;
}

std::optional<std::vector<std::string>>& playeraction1::devices() {
    static std::optional<std::vector<std::string>> none;
    if (!asset) return none = std::nullopt;
    return asset->devices;
}

const std::vector<rs::InputControlScheme>& playeraction1::controlSchemes() const {
    static const std::vector<rs::InputControlScheme> none;
    return asset ? asset->controlSchemes() : none;
}

bool playeraction1::Contains(const rs::InputAction* action) const { return asset && asset->Contains(action); }

std::vector<const rs::InputBinding*> playeraction1::bindings() const {
    return asset ? asset->allBindings() : std::vector<const rs::InputBinding*>{};
}

// Not finding the action, or having no asset, gives null, or an exception if the caller asked for
// one.
rs::InputAction* playeraction1::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    rs::InputAction* a = asset ? asset->FindAction(nameOrId) : nullptr;
    if (!a && throwIfNotFound) throw std::invalid_argument("playeraction1: no action \"" + nameOrId + "\"");
    return a;
}

// The out parameter is cleared first, so it is null when there is no asset and the result is -1.
int playeraction1::FindBinding(const rs::InputBinding& mask, rs::InputAction*& action) const {
    action = nullptr;
    return asset ? asset->FindBinding(mask, &action) : -1;
}

// The order matters: handlers are removed while the actions still exist, then the views and the
// action list drop their pointers, and the asset goes last. A second call, such as the
// destructor's after an explicit Dispose, returns at once.
void playeraction1::Dispose() {
    if (!asset) return;
    Player.subscribe({});
    UI.subscribe({});
    Newactionmap.subscribe({});
    Player = {};
    UI = {};
    Newactionmap = {};
    actions_.clear();
    asset.reset();
}
