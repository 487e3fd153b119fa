#include "menus/ControlsPage.h"

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/input/BindableControls.h"
#include "platform/input/PlayerBindings.h"
#include "platform/ui/UiSystem.h"
#include "play/Keys.h"

namespace {

constexpr const char* kHint = "Choose a control, then press the key or button you want";

// The label a menu button wears: the first Text among its children.
rs::Text* labelOf(rs::Button& b) {
    for (rs::Transform* kid : b.entity().transform().children())
        if (rs::Text* t = kid->entity().get<rs::Text>()) return t;
    return nullptr;
}

}  // namespace

void ControlsPage::reflect(rs::Reflect& r) {
    for (const SlotButton& s : slotButtons()) r(s.key, *s.button);
    r("resetbutton", resetbutton)("backbutton", backbutton)("status", status);
    r.op("open", &ControlsPage::open).op("close", &ControlsPage::close).op("resetall", &ControlsPage::resetall);
}

std::vector<ControlsPage::SlotButton> ControlsPage::slotButtons() {
    return {{&keyrollleft, keys::keyrollleft}, {&keyrollright, keys::keyrollright}, {&keyjump, keys::keyjump},
            {&keypause, keys::keypause},       {&padrollleft, keys::padrollleft},   {&padrollright, keys::padrollright},
            {&padjump, keys::padjump},         {&padpause, keys::padpause}};
}

// The page runs its own buttons: their rows are filled in here, not in the document.
void ControlsPage::onBuilt() {
    rs::Ref<ControlsPage> self(this);
    for (const SlotButton& s : slotButtons())
        if (rs::Button* b = s.button->get())
            b->setAction([self, key = s.key] {
                if (self) self->choose(key);
            });
    if (rs::Button* b = resetbutton.get())
        b->setAction([self] {
            if (self) self->resetall();
        });
    if (rs::Button* b = backbutton.get())
        b->setAction([self] {
            if (self) self->close();
        });
}

rs::PlayerBindings* ControlsPage::bindings() {
    rs::PlayerBindings* b = game().system<rs::PlayerBindings>();
    if (!b && !reported_) {
        reported_ = true;
        game().log().error("entity '" + entity().id() + "': ControlsPage: this game has no player bindings to show");
    }
    return b;
}

void ControlsPage::open() {
    opener_.reset(rs::uiSystem(game()).selected());
    entity().setActive(true);
    if (rs::PlayerBindings* b = bindings()) b->clearMessage();
    refresh();
}

void ControlsPage::close() {
    if (rs::PlayerBindings* b = bindings()) b->cancelCapture();
    entity().setActive(false);
    if (opener_ && opener_->pressable()) rs::uiSystem(game()).select(opener_.get());
}

void ControlsPage::resetall() {
    if (rs::PlayerBindings* b = bindings()) b->resetAll();
    refresh();
}

void ControlsPage::choose(const char* key) {
    rs::PlayerBindings* b = bindings();
    if (!b) return;
    const int slot = b->slotIndex(key);
    if (slot < 0) return;
    b->beginCapture(size_t(slot));
    refresh();
}

void ControlsPage::onFrame() { refresh(); }

void ControlsPage::refresh() {
    rs::PlayerBindings* b = bindings();
    if (!b) return;
    for (const SlotButton& s : slotButtons()) {
        rs::Button* button = s.button->get();
        rs::Text* label = button ? labelOf(*button) : nullptr;
        const int slot = b->slotIndex(s.key);
        if (!label || slot < 0) continue;
        const rs::BindingSlot& def = b->table().slots[size_t(slot)];
        if (b->captureSlot() == slot) {
            label->text = def.device == "<Keyboard>" ? "Press a key\u2026" : "Press a button\u2026";
        } else {
            const std::string now = b->control(size_t(slot));
            label->text = now.empty() ? "\u2014" : rs::controlName(now);
        }
    }
    if (rs::Text* t = status.get()) t->text = b->message().empty() ? kHint : b->message();
}
