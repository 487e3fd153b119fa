#include "menus/SettingsPage.h"

#include "menus/ControlsPage.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/services/PlayerSettings.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/UiSystem.h"
#include "play/Keys.h"

namespace {

// The label a menu button wears: the first Text among its children.
void label(const rs::Ref<rs::Button>& b, const std::string& text) {
    if (!b) return;
    for (rs::Transform* kid : b->entity().transform().children())
        if (rs::Text* t = kid->entity().get<rs::Text>()) {
            t->text = text;
            return;
        }
}

std::string percent(int steps) { return std::to_string(steps * 100 / rs::PlayerSettings::kVolumeSteps) + " %"; }

}  // namespace

void SettingsPage::reflect(rs::Reflect& r) {
    RS_FIELDS(r, music, effects, fullscreen, touchcontrols, colourmarks, controlspage);
    RS_OPS(r, open, close, musicdown, musicup, effectsdown, effectsup, togglefullscreen, nexttouchcontrols, togglecolourmarks,
           controls);
}

rs::PlayerSettings* SettingsPage::settings() {
    rs::PlayerSettings* s = game().system<rs::PlayerSettings>();
    if (!s && !reported_) {
        reported_ = true;
        game().log().error("entity '" + entity().id() + "': SettingsPage: this game keeps no player settings");
    }
    return s;
}

void SettingsPage::open() {
    selectedBefore_.reset(rs::uiSystem(game()).selected());
    entity().setActive(true);
    refresh();
}

void SettingsPage::close() {
    entity().setActive(false);
    if (selectedBefore_ && selectedBefore_->pressable()) rs::uiSystem(game()).select(selectedBefore_.get());
}

void SettingsPage::musicdown() {
    if (auto* s = settings()) s->setMusicSteps(s->musicSteps() - 1);
    refresh();
}

void SettingsPage::musicup() {
    if (auto* s = settings()) s->setMusicSteps(s->musicSteps() + 1);
    refresh();
}

void SettingsPage::effectsdown() {
    if (auto* s = settings()) s->setEffectsSteps(s->effectsSteps() - 1);
    refresh();
}

void SettingsPage::effectsup() {
    if (auto* s = settings()) s->setEffectsSteps(s->effectsSteps() + 1);
    refresh();
}

void SettingsPage::togglefullscreen() {
    if (auto* s = settings()) s->setFullscreen(!s->fullscreen());
    refresh();
}

void SettingsPage::nexttouchcontrols() {
    if (auto* s = settings()) s->setTouchControls((s->touchControls() + 1) % 3);
    refresh();
}

void SettingsPage::togglecolourmarks() {
    store().set(keys::colourmarksoff, store().get(keys::colourmarksoff) == 1 ? 0 : 1);
    refresh();
}

void SettingsPage::controls() {
    if (ControlsPage* page = controlspage.get()) page->open();
}

// Every frame too: full screen also changes at the window (F11).
void SettingsPage::onFrame() { refresh(); }

void SettingsPage::refresh() {
    rs::PlayerSettings* s = settings();
    if (!s) return;
    if (music) music->text = percent(s->musicSteps());
    if (effects) effects->text = percent(s->effectsSteps());
    label(fullscreen, s->fullscreen() ? "On" : "Off");
    constexpr const char* touch[] = {"Automatic", "On", "Off"};
    label(touchcontrols, touch[s->touchControls()]);
    label(colourmarks, store().get(keys::colourmarksoff) == 1 ? "Hidden" : "Shown");
}
