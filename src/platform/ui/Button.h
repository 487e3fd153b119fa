#pragma once
// A pressable button. Its press calls operations by name on behaviours of
// any entity, bound in the scene document:
//   {"type": "Button", "onClick": ["#GameManger/UIManager1.pauseit"]}
// Pressed by the pointer (mouse or touch: press and release over it), by
// Submit while it is the selected element of a navigable canvas, and by a
// replay's "click #id". Its rectangle is the entity's UiRect; an Image on the
// same entity is its face, dimmed while it cannot be pressed.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rs {

class Button : public Component, public Drawable {
public:
    bool interactable = true;          // the pressable flag
    std::vector<std::string> onClick;  // "#entity/Type.operation"
    Color selectedColor{1.0f, 0.85f, 0.2f, 1};  // the frame around the selected button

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

private:
    bool checked_ = false;  // bindings checked once the scene is in place
};

// Calls "#entity/Type.operation" (or "#entity.operation" on its first component that has one);
// logs an error naming `context` when the target or the operation does not exist.
bool callBinding(Game& game, const std::string& binding, const std::string& context);
// The same check without calling: empty when the binding can be called, else what is wrong.
std::string checkBinding(Game& game, const std::string& binding);

}  // namespace rs
