/*
 * Shows the player's current controls on menu buttons and lets a button start the capture of a new
 * one. The bindings system owns the controls, the capture state and the message; this page only
 * asks it for changes and copies its state into the labels. A single table of slots drives both
 * the scene binding and the label refresh.
 */
#include "menus/ControlsPage.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/input/BindableControls.h"
#include "platform/input/PlayerBindings.h"
#include "play/Keys.h"

namespace {

constexpr const char* kHint = "Choose a control, then press the key or button you want";

// The label a menu button wears: the first Text among its children.
rs::Text* labelOf(rs::Button& b) {
    // Only direct children are searched, so a Text nested deeper is not found.
    for (rs::Transform* kid : b.entity().transform().children())
        if (rs::Text* t = kid->entity().get<rs::Text>()) return t;
    return nullptr;
}

}  // namespace

// The number in chooseSlot<N> must equal the row's position, because the handler reads its key
// back from slots()[N]. Inserting a row in the middle means renumbering the rows after it.
const std::vector<ControlsPage::Slot>& ControlsPage::slots() {
    static const std::vector<Slot> table{
        {&ControlsPage::keyrollleft, keys::keyrollleft, "choosekeyrollleft", &ControlsPage::chooseSlot<0>},
        {&ControlsPage::keyrollright, keys::keyrollright, "choosekeyrollright", &ControlsPage::chooseSlot<1>},
        {&ControlsPage::keyjump, keys::keyjump, "choosekeyjump", &ControlsPage::chooseSlot<2>},
        {&ControlsPage::keypause, keys::keypause, "choosekeypause", &ControlsPage::chooseSlot<3>},
        {&ControlsPage::padrollleft, keys::padrollleft, "choosepadrollleft", &ControlsPage::chooseSlot<4>},
        {&ControlsPage::padrollright, keys::padrollright, "choosepadrollright", &ControlsPage::chooseSlot<5>},
        {&ControlsPage::padjump, keys::padjump, "choosepadjump", &ControlsPage::chooseSlot<6>},
        {&ControlsPage::padpause, keys::padpause, "choosepadpause", &ControlsPage::chooseSlot<7>},
    };
    return table;
}

void ControlsPage::reflect(rs::Reflect& r) {
    for (const Slot& s : slots()) r(s.key, this->*s.button);
    r("status", status);
    r.op("open", &ControlsPage::open).op("close", &ControlsPage::close).op("resetall", &ControlsPage::resetall);
    for (const Slot& s : slots()) r.op(s.choose, s.op);
}

rs::PlayerBindings* ControlsPage::bindings() { return need(game().system<rs::PlayerBindings>(), "player bindings to show"); }

void ControlsPage::open() {
    showPage();
    // With the old message cleared, refresh falls back to the hint in `status`.
    if (rs::PlayerBindings* b = bindings()) b->clearMessage();
    refresh();
}

void ControlsPage::close() {
    // A capture still waiting for a press must not outlive the page.
    if (rs::PlayerBindings* b = bindings()) b->cancelCapture();
    hidePage();
}

void ControlsPage::resetall() {
    if (rs::PlayerBindings* b = bindings()) b->resetAll();
    refresh();
}

void ControlsPage::choose(const char* key) {
    rs::PlayerBindings* b = bindings();
    if (!b) return;
    // This index belongs to the bindings' own table and need not match the row in slots(), so it
    // is looked up by key; a negative result means there is no such slot.
    const int slot = b->slotIndex(key);
    if (slot < 0) return;
    b->beginCapture(size_t(slot));
    refresh();
}

// Polling each frame brings a finished capture or a new message onto the page without any
// callback.
void ControlsPage::onFrame() { refresh(); }

void ControlsPage::refresh() {
    rs::PlayerBindings* b = bindings();
    if (!b) return;
    for (const Slot& s : slots()) {
        rs::Button* button = (this->*s.button).get();
        rs::Text* label = button ? labelOf(*button) : nullptr;
        const int slot = b->slotIndex(s.key);
        // A row without a button, a label or a matching slot is passed over, and the others still
        // update.
        if (!label || slot < 0) continue;
        if (b->captureSlot() == slot) {
            label->text = b->table().slots[size_t(slot)].device == "<Keyboard>" ? "Press a key\u2026" : "Press a button\u2026";
        } else {
            const std::string now = b->control(size_t(slot));
            label->text = now.empty() ? "\u2014" : rs::controlName(now);
        }
    }
    if (rs::Text* t = status.get()) t->text = b->message().empty() ? kHint : b->message();
}
