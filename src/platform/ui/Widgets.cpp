#include <algorithm>
#include <cmath>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace rs {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

ShapeKind shapeOf(Image::Shape s) {
    switch (s) {
        case Image::Shape::Box: return ShapeKind::Box;
        case Image::Shape::RoundedBox: return ShapeKind::RoundedBox;
        case Image::Shape::Circle: return ShapeKind::Circle;
        case Image::Shape::Star: return ShapeKind::Star;
        case Image::Shape::Heart: return ShapeKind::Heart;
        case Image::Shape::Flag: return ShapeKind::Flag;
    }
    return ShapeKind::Box;
}

struct BindingParts {
    std::string target, type, op, error;
};

// "#id/Type.op" or "#id.op"
BindingParts parseBinding(const std::string& binding) {
    BindingParts b;
    const size_t dot = binding.rfind('.');
    if (binding.size() < 2 || binding[0] != '#' || dot == std::string::npos || dot < 2 || dot + 1 == binding.size()) {
        b.error = "expected \"#entity/Type.operation\"";
        return b;
    }
    b.target = binding.substr(1, dot - 1);
    b.op = binding.substr(dot + 1);
    if (size_t slash = b.target.find('/'); slash != std::string::npos) {
        b.type = b.target.substr(slash + 1);
        b.target = b.target.substr(0, slash);
    }
    return b;
}

// The component that answers the binding, or null with `error` set.
Component* bindingTarget(Game& game, const BindingParts& b, std::string& error) {
    Entity* e = game.scene().findById(b.target);
    if (!e) {
        error = "no entity '" + b.target + "'";
        return nullptr;
    }
    bool typeSeen = false;
    for (const auto& c : e->components()) {
        if (!b.type.empty() && c->typeName() != b.type) continue;
        typeSeen = true;
        const auto ops = operationNames(*c);
        if (std::find(ops.begin(), ops.end(), b.op) != ops.end()) return c.get();
        if (!b.type.empty()) {
            error = b.type + " has no operation \"" + b.op + "\"";
            return nullptr;
        }
    }
    error = !b.type.empty() && !typeSeen ? "entity '" + b.target + "' has no " + b.type
                                         : "entity '" + b.target + "' has no operation \"" + b.op + "\"";
    return nullptr;
}

}  // namespace

// ---- Text and Image -----------------------------------------------------------

void Text::reflect(Reflect& r) { r("text", text)("fontSize", fontSize)("color", color)("enabled", enabled); }

void Text::draw(DrawList& list) const {
    if (!enabled || text.empty()) return;
    const UiPlacement pl = placeUi(entity());
    if (!shownInScroll(entity(), pl)) return;
    DrawCommand c;
    c.shape = ShapeKind::Text;
    c.space = pl.space();
    c.position = pl.centre();
    c.size = {pl.extent().x, fontSize * std::abs(pl.scale.y)};
    c.color = color;
    c.order = pl.drawOrder(2);
    c.text = text;
    c.source = this;
    list.add(std::move(c));
}

void Image::reflect(Reflect& r) {
    r("fillAmount", fillAmount)("color", color)("enabled", enabled);
    r("shape", shape, {"box", "roundedbox", "circle", "star", "heart", "flag"});
}

void Image::draw(DrawList& list) const {
    if (!enabled) return;
    const UiPlacement pl = placeUi(entity());
    if (!shownInScroll(entity(), pl)) return;
    DrawCommand c;
    c.shape = shapeOf(shape);
    c.space = pl.space();
    c.position = pl.centre();
    const Vec2 ext = pl.extent();
    c.size = {ext.x * lookScale.x, ext.y * lookScale.y};
    c.color = color;
    if (const Button* b = entity().get<Button>()) c.color = times(color, b->tint());
    c.fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    c.order = pl.drawOrder(1);
    c.source = this;
    list.add(std::move(c));
}

// ---- Button -------------------------------------------------------------------

void Button::reflect(Reflect& r) {
    r("interactable", interactable)("onClick", onClick)("selectedColor", selectedColor);
    r.op("click", &Button::click);
}

bool Button::pressable() const {
    return interactable && entity().activeInHierarchy() && !entity().pendingDestroy();
}

Color Button::tint() const {
    if (!interactable) return {0.55f, 0.55f, 0.55f, 0.8f};
    if (const UiSystem* ui = game().system<UiSystem>(); ui && ui->pointerHeld() == this) return {0.75f, 0.75f, 0.75f, 1};
    return {1, 1, 1, 1};
}

void Button::onActivated() {
    uiSystem(game()).addButton(*this);
    if (checked_) return;
    // Once, when the scene is in place: a typo in a binding shows at load, not at the first press.
    checked_ = true;
    for (size_t i = 0; i < onClick.size(); ++i) {
        const std::string problem = checkBinding(game(), onClick[i]);
        if (!problem.empty())  // a warning: the scene itself loaded; the press reports it again
            game().log().warn(game().scene().path + ": entity '" + entity().id() + "': Button.onClick[" +
                               std::to_string(i) + "] \"" + onClick[i] + "\": " + problem);
    }
}

void Button::onDeactivated() { uiSystem(game()).removeButton(*this); }

void Button::click() {
    if (!interactable || !entity().activeInHierarchy()) {
        game().trace().event("click-refused", "#" + entity().id());
        return;
    }
    game().trace().event("click", "#" + entity().id());
    const std::vector<std::string> targets = onClick;  // a handler may load a scene
    for (const std::string& b : targets) callBinding(game(), b, "button '" + entity().id() + "'");
}

void Button::draw(DrawList& list) const {
    const UiSystem* ui = game().system<UiSystem>();
    if (!ui || ui->selected() != this) return;
    const UiPlacement pl = placeUi(entity());
    if (!pl.canvas || !shownInScroll(entity(), pl)) return;
    // The selected element wears a frame: a bright box a little larger, behind its face.
    DrawCommand c;
    c.shape = ShapeKind::RoundedBox;
    c.space = Space::Screen;
    c.position = pl.centre();
    const Vec2 ext = pl.extent();
    c.size = {ext.x + 16, ext.y + 16};
    c.color = selectedColor;
    c.order = pl.drawOrder(0);
    c.source = this;
    list.add(std::move(c));
}

// ---- bindings -------------------------------------------------------------------

std::string checkBinding(Game& game, const std::string& binding) {
    const BindingParts b = parseBinding(binding);
    if (!b.error.empty()) return b.error;
    std::string error;
    bindingTarget(game, b, error);
    return error;
}

bool callBinding(Game& game, const std::string& binding, const std::string& context) {
    auto fail = [&](const std::string& what) {
        game.log().error(context + ": binding \"" + binding + "\": " + what);
        return false;
    };
    const BindingParts b = parseBinding(binding);
    if (!b.error.empty()) return fail(b.error);
    std::string error;
    Component* target = bindingTarget(game, b, error);
    if (!target) return fail(error);
    return invokeOperation(*target, b.op) || fail("the operation could not be called");
}

}  // namespace rs
