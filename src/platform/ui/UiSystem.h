#pragma once
// Drives the UI each frame, before play reads its input: pointer presses
// (mouse or touch) on buttons of any canvas, and keyboard and gamepad
// navigation with a selected element on navigable canvases only. A Submit the
// UI takes is consumed, so play ignores it until it is released. Tweens and
// scroll views are settled after the frame hooks, on unscaled time.
//
// While a navigable canvas is in charge it is modal: the pointer presses only
// its buttons and those of canvases above it. Shortcut keys press the button
// with that shortcut (Button.h) in the canvas in charge, or with none in
// charge the topmost one anywhere: Escape and the gamepad's B for "back" and
// "resume", the pause keys (PlayerBindings' "pause") for "pause" and "resume".
// Losing the window's focus presses a "pause" button, so a level waits in its
// pause menu (not before a scene's first frame: nothing is under way yet). While the player bindings listen for a key, keys do nothing here.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/input/Devices.h"
#include "platform/input/PlayerBindings.h"

namespace rs {

class Button;
class Canvas;
class Entity;
class ScrollView;
class UiTween;
struct UiPlacement;

class UiSystem final : public System {
public:
    explicit UiSystem(Game& game);

    // The control paths the UI reads.
    static constexpr const char* kPointerX = "<Pointer>/x";
    static constexpr const char* kPointerY = "<Pointer>/y";
    static constexpr const char* kPointerPress = "<Pointer>/press";
    static const std::vector<std::string>& submitPaths();
    static const std::vector<std::string>& backPaths();
    // Every control the menus use, with what it does there ("navigate", "submit", "back").
    static std::vector<FixedControl> menuControls();

    // The selected element of the navigable canvas in charge (null when none is shown).
    Button* selected() const { return selected_.get(); }
    Entity* selectedEntity() const;
    void select(Button* b);
    // The navigable canvas that takes arrows and Submit now: the highest-ordered
    // active one with a pressable button.
    const Canvas* navigationCanvas() const;
    // The button held down by the pointer, if any (drawn darker).
    const Button* pointerHeld() const { return held_.get(); }
    // How far down from the top of the canvas the active canvases marked `coversTop` reach
    // (the HUD band), in canvas units; 0 without one.
    float topBand() const;

    // Recording: a press the UI makes from the pointer or Submit is written as
    // "click #id" (at the time a replay must apply it to press it in the same
    // frame), so the controls that made it are left out of the recording.
    void setClickListener(std::function<void(const std::string& entityId, double time)> l) {
        clickListener_ = std::move(l);
    }
    bool recordControl(const std::string& path, float value);

    // Registration by the components themselves.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addButton(Button& b);
    void removeButton(Button& b);
    void addScroll(ScrollView& s);
    void removeScroll(ScrollView& s);
    void addTween(UiTween& t);

    void beginFrame(Game&) override;
    void lateUpdate(Game&) override;
    void sceneUnloading(Game&) override;
    void sceneLoaded(Game&) override;
    void suspending(Game&) override;

private:
    template <class T>
    static void prune(std::vector<Ref<T>>& v);
    bool inCanvas(const Button& b, const Canvas& c) const;
    void ensureSelection(const Canvas* nav);
    bool onScreen(const Entity& e, const UiPlacement& p) const;
    void navigate(const Canvas& nav, Vec2 dir);
    void handleNavigation(const Canvas* nav);
    void handleSubmit(const Canvas* nav);
    void handleShortcuts(const Canvas* nav);
    void handlePointer(const Canvas* nav);
    // The button a shortcut key presses: with `back` or `pause` (or both) pressed.
    Button* shortcutTarget(const Canvas* nav, bool back, bool pause, bool resume) const;
    Button* buttonAt(Vec2 p, const Canvas* nav) const;
    ScrollView* scrollAt(Vec2 p) const;
    bool down(ControlId id) const;  // held and not taken by someone
    bool edge(ControlId id) const;
    // The pause controls by number, worked out again when the player's bindings change.
    const std::vector<ControlId>& pauseControls();
    // A press by the UI; `recordAt` is when a replay must click it (negative: the keys that
    // pressed it are in the recording already).
    void press(Button& b, double recordAt);
    double frameStart() const;

    Game& game_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Button>> buttons_;
    std::vector<Ref<ScrollView>> scrolls_;
    std::vector<Ref<UiTween>> tweens_;
    Ref<Button> selected_;
    Ref<const Canvas> selectionCanvas_;
    Ref<Button> held_;          // pressed by the pointer, clicked on release over it
    Ref<ScrollView> dragging_;  // a press that moved far enough drags this view instead
    Vec2 pressAt_, lastPointer_;
    bool pointerWasDown_ = false;
    bool pressTaken_ = false;  // the press closed an ad card
    // The UI's controls by number.
    struct DirectionControls {
        ControlId key, dpad, stick;
    };
    DirectionControls directions_[4];
    std::vector<ControlId> submit_, back_, pause_;
    uint64_t pauseVersion_ = 0;
    ControlId pointerX_, pointerY_, pointerPress_;
    std::vector<ControlId> wasPressed_;  // the submit, back and pause controls held at the last frame
    bool wasHeld_[4] = {false, false, false, false};  // each direction, at the last frame
    double repeatAt_[4] = {0, 0, 0, 0};
    std::set<std::string> unrecorded_;
    bool sceneStarting_ = false;  // loaded, and no frame has run since
    mutable long long bandFrame_ = -1;  // the frame `band_` was worked out in
    mutable float band_ = 0;
    std::function<void(const std::string&, double)> clickListener_;
};

// The game's UI system (added on first use by games assembled without one).
UiSystem& uiSystem(Game& game);

}  // namespace rs
