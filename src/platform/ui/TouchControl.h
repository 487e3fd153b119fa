#pragma once
// An on-screen hold button for touch and mouse play: while a finger or the
// pressed mouse is on it, the control it stands for ("left", "right",
// "jump", or any control path such as "<Gamepad>/dpad/left") is held in
// Devices, so touch feeds the very bindings the keyboard and gamepad do.
// Unlike Button it acts on press and release, not on a click. It lives on a
// canvas with a UiRect; the touch-controls template places the usual three.
// It lights up while its control is held, by a finger or anything else.
//
// Shown automatically (the default) the buttons stay hidden, and take no
// presses, until a finger touches the screen: a desktop player with a mouse
// never has them over the play field. They can also be always on or off
// (the player's setting).

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/input/Devices.h"
#include "platform/render/DrawList.h"

namespace rs {

class TouchControl final : public Component, public Drawable {
public:
    enum class Icon { None, Left, Right, Up };

    std::string control = "jump";
    Icon icon = Icon::None;
    Color color{1, 1, 1, 0.3f};
    Color pressedColor{1, 0.84f, 0.3f, 0.8f};
    Color iconColor{0.1f, 0.1f, 0.15f, 0.8f};

    void reflect(Reflect& r) override;
    void onBuilt() override;
    void onActivated() override;
    void draw(DrawList& list) const override;
    bool held() const { return held_; }

private:
    friend class TouchControlSystem;
    bool held_ = false;
};

// Before play reads its input: finds which controls a pointer or finger is
// on and holds or releases their control paths (only on a change, so a
// replay's own presses of the same controls stand).
class TouchControlSystem final : public System {
public:
    // Pointer and touch controls written by the window backend, in canvas units.
    static constexpr const char* kPointerX = "<Pointer>/x";
    static constexpr const char* kPointerY = "<Pointer>/y";
    static constexpr const char* kPointerPress = "<Pointer>/press";
    static constexpr int kMaxTouches = 10;  // "<Touch>/N/x", "<Touch>/N/y", "<Touch>/N/press"

    enum class Shown { Automatic, Always, Never };
    Shown shown() const { return shown_; }
    void setShown(Shown s) { shown_ = s; }
    bool touchSeen() const { return touchSeen_; }
    // Whether the buttons are drawn and take presses now.
    bool visible() const { return shown_ == Shown::Always || (shown_ == Shown::Automatic && touchSeen_); }

    void add(TouchControl& c);
    void beginFrame(Game& game) override;

private:
    std::vector<Ref<TouchControl>> controls_;
    std::map<std::string, bool> holding_;  // control paths this system holds down
    Shown shown_ = Shown::Automatic;
    bool touchSeen_ = false;  // this run
    // The pointer's and the fingers' controls by number, taken at the first frame.
    std::vector<ControlId> pointer_;  // press, x, y; then each touch slot's press, x, y
};

}  // namespace rs
