#pragma once
// Drives the UI each frame, before play reads its input: pointer presses
// (mouse or touch) on buttons of any canvas, and keyboard and gamepad
// navigation with a selected element on navigable canvases only. A Submit the
// UI takes is consumed, so play ignores it until it is released. Tweens and
// scroll views are settled after the frame hooks, on unscaled time.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace rs {

class Button;
class Canvas;
class Entity;
class ScrollView;
class UiTween;
struct UiPlacement;

class UiSystem final : public System {
public:
    explicit UiSystem(Game& game) : game_(game) {}

    // The control paths the UI reads.
    static constexpr const char* kPointerX = "<Pointer>/x";
    static constexpr const char* kPointerY = "<Pointer>/y";
    static constexpr const char* kPointerPress = "<Pointer>/press";
    static const std::vector<std::string>& submitPaths();

    // The selected element of the navigable canvas in charge (null when none is shown).
    Button* selected() const { return selected_.get(); }
    Entity* selectedEntity() const;
    void select(Button* b);
    // The navigable canvas that takes arrows and Submit now: the highest-ordered
    // active one with a pressable button.
    const Canvas* navigationCanvas() const;
    // The button held down by the pointer, if any (drawn darker).
    const Button* pointerHeld() const { return held_.get(); }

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

private:
    template <class T>
    static void prune(std::vector<Ref<T>>& v);
    bool inCanvas(const Button& b, const Canvas& c) const;
    void ensureSelection(const Canvas* nav);
    bool onScreen(const Entity& e, const UiPlacement& p) const;
    void navigate(const Canvas& nav, Vec2 dir);
    void handleNavigation(const Canvas* nav);
    void handleSubmit(const Canvas* nav);
    void handlePointer();
    Button* buttonAt(Vec2 p) const;
    ScrollView* scrollAt(Vec2 p) const;
    bool edge(const std::string& path) const;
    void press(Button& b);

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
    std::set<std::string> wasPressed_;  // the UI's controls held at the last frame
    double repeatAt_[4] = {0, 0, 0, 0};
    std::set<std::string> unrecorded_;
    std::function<void(const std::string&, double)> clickListener_;
};

// The game's UI system (added on first use by games assembled without one).
UiSystem& uiSystem(Game& game);

}  // namespace rs
