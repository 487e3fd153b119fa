/*
 * Turns UI components into draw commands and runs button clicks. Each draw places its entity with
 * placeUi, gives up if the component is not to be shown or shownInScroll refuses it, then fills a
 * DrawCommand and adds it to the list. They share one layering: selection frame 0, image 1, text
 * 2. Buttons join and leave the UI system as they are activated and deactivated. An Image takes
 * its tint from a Button on the same entity, and a click hands its bindings to callBindings.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlayArea.h"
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
    // Reached only by a value outside the enum; it is drawn as a plain box.
    return ShapeKind::Box;
}

}  // namespace

// ---- Text and Image -----------------------------------------------------------

void Text::reflect(Reflect& r) {
    r("text", text)("fontSize", fontSize)("color", color)("enabled", enabled)("keepInView", keepInView);
}

void Text::draw(DrawList& list) const {
    if (!enabled || text.empty()) return;
    const UiPlacement pl = placeUi(entity());
    if (!shownInScroll(entity(), pl)) return;
    DrawCommand c;
    c.shape = ShapeKind::Text;
    c.space = pl.space();
    c.position = pl.centre();
    // For text the height carries the font size, not the height of the rectangle. placeInPlayArea
    // reads it back, so it must be set before that call.
    c.size = {pl.extent().x, fontSize * std::abs(pl.scale.y)};
    c.color = color;
    c.order = pl.drawOrder(2);
    c.text = text;
    c.source = this;
    if (!pl.canvas && keepInView) placeInPlayArea(c, pl.extent());
    list.add(std::move(c));
}

// Wraps the text to the allowed width, then shifts the block to stay inside the play area. Without
// a play area the text is still wrapped to its rectangle but not moved; with no usable width
// either, the command stays as draw filled it.
void Text::placeInPlayArea(DrawCommand& c, Vec2 rectSize) const {
    const PlayArea area = playArea(game());
    const float font = c.size.y;
    float width = rectSize.x;
    if (area.found) {
        const float widest = kHintWidthShare * (area.hi.x - area.lo.x);
        // A rectangle without a width takes the widest allowed, and a wider one is cut down to it.
        if (width <= 0 || width > widest) width = widest;
    }
    if (width <= 0) return;
    // Measuring and wrapping are repeated only when the text, width or font changes; otherwise the
    // lines and box of an earlier frame are reused.
    if (wrapped_.text != text || wrapped_.width != width || wrapped_.font != font) {
        const Backend& backend = game().backend();
        const auto measure = [&](const std::string& s) { return backend.textWidth(s, font); };
        const std::vector<std::string> lines = wrapBalanced(text, width, measure);
        float longest = 0;
        // A line that measures wider than the limit counts as exactly the limit, so the box never
        // exceeds the wrapping width.
        for (const std::string& l : lines) longest = std::max(longest, std::min(measure(l), width));
        wrapped_ = {text, width, font, joinLines(lines), {longest, font * kLineSpacing * float(lines.size())}};
    }
    c.text = wrapped_.lines;
    c.size.x = width;
    if (!area.found) return;
    // keepInside gets half the measured box, not half the rectangle, so short text can sit closer
    // to an edge.
    const Kept x = keepInside(c.position.x, wrapped_.box.x / 2, area.lo.x, area.hi.x, area.viewLo.x, area.viewHi.x);
    const Kept y = keepInside(c.position.y, wrapped_.box.y / 2, area.lo.y, area.hi.y, area.viewLo.y, area.viewHi.y);
    c.position = {x.centre, y.centre};
    // The axis on which less is shown decides the fade: 1 and 0.5 halve the alpha.
    c.color.a *= std::min(x.shown, y.shown);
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
    // clamp would let a NaN through, so a fill that is not finite is drawn as empty.
    c.fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    c.order = pl.drawOrder(1);
    c.source = this;
    list.add(std::move(c));
}

// ---- Button -------------------------------------------------------------------

void Button::reflect(Reflect& r) {
    r("interactable", interactable)("onClick", onClick)("selectedColor", selectedColor);
    r("shortcut", shortcut, {"none", "back", "pause", "resume"})("sound", sound);
    r.op("click", &Button::click);
}

bool Button::pressable() const {
    return interactable && entity().activeInHierarchy() && !entity().pendingDestroy();
}

// The disabled grey is tested first and so wins over the held shade. White leaves the image's
// colour unchanged, because Image::draw multiplies the two.
Color Button::tint() const {
    if (!interactable) return {0.55f, 0.55f, 0.55f, 0.8f};
    if (const UiSystem* ui = game().system<UiSystem>(); ui && ui->pointerHeld() == this) return {0.75f, 0.75f, 0.75f, 1};
    return {1, 1, 1, 1};
}

void Button::onActivated() { uiSystem(game()).addButton(*this); }

void Button::onDeactivated() { uiSystem(game()).removeButton(*this); }

void Button::click() {
    if (!interactable || !entity().activeInHierarchy()) {
        game().trace().event("click-refused", "#" + entity().id());
        return;
    }
    game().trace().event("click", "#" + entity().id());
    const std::vector<Binding> targets = onClick;  // a handler may change or destroy this button
    // The sound and the id are copied for the same reason: both are used after the handlers have
    // run.
    const ClipRef clip = sound;
    const std::string id = entity().id();
    callBindings(game(), targets, "button '" + id + "'");
    if (auto* audio = game().system<AudioSystem>()) audio->playOneShot(clip, id);
}

void Button::draw(DrawList& list) const {
    const UiSystem* ui = game().system<UiSystem>();
    if (!ui || ui->selected() != this) return;
    const UiPlacement pl = placeUi(entity());
    // Buttons outside a canvas get no frame, which is why the command below can use screen space
    // directly.
    if (!pl.canvas || !shownInScroll(entity(), pl)) return;
    // The selected element wears a frame: a bright box a little larger, behind its face.
    DrawCommand c;
    c.shape = ShapeKind::RoundedBox;
    c.space = Space::Screen;
    c.position = pl.centre();
    const Vec2 ext = pl.extent();
    // The frame shares the face's centre, so 16 more leaves 8 on each side: a 200 by 60 face gets
    // a 216 by 76 frame.
    c.size = {ext.x + 16, ext.y + 16};
    c.color = selectedColor;
    c.order = pl.drawOrder(0);
    c.source = this;
    list.add(std::move(c));
}

// ---- bindings -------------------------------------------------------------------

void callBindings(Game& game, const std::vector<Binding>& bindings, const std::string& context) {
    // A binding that fails is logged and the loop goes on, so one lost target does not stop the
    // others.
    for (const Binding& b : bindings)
        if (!b.call()) game.log().error(context + ": binding \"" + b.text() + "\": its target is gone");
}

}  // namespace rs
