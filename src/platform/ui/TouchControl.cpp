/*
 * Draws on-screen buttons and turns pointer or finger presses on them into presses of named input
 * controls. Each frame the system collects the pressed points, tests every button against them and
 * compares the result with holding_, the controls it held last frame. Only differences reach the
 * devices. The same pass sets each button's held_, which draw() uses to light it.
 */
#include "platform/ui/TouchControl.h"

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/UiLayout.h"

namespace rs {

void TouchControl::reflect(Reflect& r) {
    r("control", control)("icon", icon, {"none", "left", "right", "up"});
    r("color", color)("pressedColor", pressedColor)("iconColor", iconColor);
}

void TouchControl::onBuilt() {
    if (control.empty()) game().log().warn("entity '" + entity().id() + "': TouchControl.control is empty; the button holds nothing");
}

// May run again for the same button, which is why add() skips duplicates.
void TouchControl::onActivated() {
    if (auto* sys = game().system<TouchControlSystem>()) sys->add(*this);
}

void TouchControl::draw(DrawList& list) const {
    const auto* sys = game().system<TouchControlSystem>();
    if (sys && !sys->visible()) return;
    const UiPlacement p = placeUi(entity());
    // Also lights up when its control is pressed by some other means, such as a key.
    const bool lit = held_ || (!control.empty() && game().devices().pressed(control));
    const Vec2 size = p.extent() * (lit ? 1.06f : 1.0f);
    DrawCommand pad;
    pad.shape = ShapeKind::RoundedBox;
    pad.space = p.space();
    // Centred from the unenlarged extent, so the 1.06 growth of a lit button spreads evenly to all
    // sides.
    pad.position = p.min() + p.extent() * 0.5f;
    pad.size = size;
    pad.color = lit ? pressedColor : color;
    pad.order = p.drawOrder(1);
    pad.source = this;
    if (icon == Icon::None) {
        list.add(std::move(pad));
        return;
    }
    DrawCommand mark = pad;
    mark.shape = ShapeKind::Polygon;
    mark.color = iconColor;
    mark.order = p.drawOrder(2);
    // Taken from the shorter side so the arrow keeps its proportions on an oblong button: an unlit
    // 200 by 100 pad gives 28.
    const float s = std::min(size.x, size.y) * 0.28f;
    mark.size = {s, s};
    switch (icon) {
        case Icon::Left: mark.points = {{0.8f, 1}, {0.8f, -1}, {-1, 0}}; break;
        case Icon::Right: mark.points = {{-0.8f, 1}, {1, 0}, {-0.8f, -1}}; break;
        case Icon::Up: mark.points = {{-1, -0.8f}, {1, -0.8f}, {0, 1}}; break;
        case Icon::None: break;
    }
    list.add(std::move(pad));
    list.add(std::move(mark));
}

void TouchControlSystem::add(TouchControl& c) {
    for (const auto& r : controls_)
        if (r.get() == &c) return;
    controls_.push_back(Ref<TouchControl>(&c));
}

void TouchControlSystem::beginFrame(Game& game) {
    // Must come first: the loops below use each reference without checking it.
    std::erase_if(controls_, [](const Ref<TouchControl>& r) { return !r; });
    Devices& dev = game.devices();
    // The ids are looked up once and stored in threes, press, x and y, with the mouse first and
    // the fingers after it. The loop below depends on that stride and order.
    if (pointer_.empty()) {
        for (const char* p : {kPointerPress, kPointerX, kPointerY}) pointer_.push_back(dev.id(p));
        for (int i = 0; i < kMaxTouches; ++i)
            for (const char* part : {"press", "x", "y"}) pointer_.push_back(dev.id("<Touch>/" + std::to_string(i) + "/" + part));
    }
    // Every point pressed on the canvas now: the mouse (or the touch SDL
    // mirrors as a mouse) and each finger.
    std::vector<Vec2> points;
    for (size_t i = 0; i < pointer_.size(); i += 3) {
        if (!dev.pressed(pointer_[i])) continue;
        points.push_back({dev.value(pointer_[i + 1]), dev.value(pointer_[i + 2])});
        if (i > 0) touchSeen_ = true;  // a finger, not the mouse
    }
    // Control then falls through with no points, so anything still held is released below.
    if (!visible()) points.clear();  // hidden buttons take no presses
    // Nothing pressed and nothing held: no button changes.
    if (points.empty() && holding_.empty()) {
        for (const auto& r : controls_) r->held_ = false;
        return;
    }
    std::map<std::string, bool> wanted;
    for (const auto& r : controls_) {
        TouchControl* c = r.get();
        // An inactive or dying button counts as not pressed, so its control is let go even if the
        // finger stays down.
        const bool live = c->entity().activeInHierarchy() && !c->entity().pendingDestroy();
        bool on = false;
        if (live && !points.empty()) {
            const UiPlacement p = placeUi(c->entity());
            // Only canvas buttons: the pointer is in canvas units.
            if (p.canvas)
                for (Vec2 q : points) on = on || p.contains(q);
        }
        c->held_ = on;
        // Several buttons may share a control, which is held while at least one of them is
        // pressed.
        if (!c->control.empty()) wanted[c->control] = wanted[c->control] || on;
    }
    // A path no button names any more reads as false here, so the control of a destroyed button is
    // released too.
    for (auto& [path, was] : holding_)
        if (was && !wanted[path]) dev.release(path);
    // Only a control not held last frame is pressed, so holding a button gives one press.
    for (auto& [path, on] : wanted)
        if (on && !holding_[path]) dev.press(path);
    // Rebuilt with just the held paths, so that the early return above can take an empty map to
    // mean nothing is held.
    holding_.clear();
    for (auto& [path, on] : wanted)
        if (on) holding_[path] = true;
}

}  // namespace rs
