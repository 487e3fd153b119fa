#pragma once
// A pressable button. Its press calls operations by name on behaviours of
// any entity, bound in the scene document:
//   {"type": "Button", "onClick": ["#GameManger/UIManager1.pauseit"]}
// Pressed by the pointer (mouse or touch: press and release over it), by
// Submit while it is the selected element of a navigable canvas, by a replay's
// "click #id", and by its shortcut (UiSystem.h): the back keys for "back", the
// pause keys and losing the window's focus for "pause", the pause and back keys
// for "resume". Its rectangle is the entity's UiRect; an Image on the same
// entity is its face, dimmed while it cannot be pressed. Every press plays its
// `sound` (the "click"; "" for none) after the handlers, at the volume they leave.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/core/TemplateRef.h"
#include "platform/render/DrawList.h"

namespace rs {

class Button final : public Component, public Drawable {
public:
    bool interactable = true;          // the pressable flag
    std::vector<Binding> onClick;  // "#entity/Type.operation", resolved when the scene is built
    Color selectedColor{1.0f, 0.85f, 0.2f, 1};  // the frame around the selected button
    enum class Shortcut { None, Back, Pause, Resume };
    Shortcut shortcut = Shortcut::None;
    ClipRef sound{"click"};

    void reflect(Reflect& r) override;
    // A press: does nothing while not interactable or not active.
    void click();
    // Whether navigation and the pointer may press it now.
    bool pressable() const;
    // What an Image on this entity multiplies its colour by: dimmed when not
    // pressable, darker while held down.
    Color tint() const;

    void onActivated() override;
    void onDeactivated() override;
    void draw(DrawList& list) const override;
};

// Calls each binding in order; logs, naming `context`, each whose target is gone.
void callBindings(Game& game, const std::vector<Binding>& bindings, const std::string& context);

}  // namespace rs
