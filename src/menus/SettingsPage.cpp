/*
 * Shows the player's settings on a page and changes them from its buttons. A button's handler
 * writes the new value to PlayerSettings or the progress store, then calls refresh(), which reads
 * the values back and rewrites the labels. The page keeps no copy of a setting, so the labels
 * follow changes made elsewhere too.
 */
#include "menus/SettingsPage.h"

#include "menus/ControlsPage.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/services/PlayerSettings.h"
#include "platform/store/ProgressStore.h"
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

// Multiplies before dividing, since integer division would drop the fraction: with 10 steps, 8
// gives 800 / 10 = 80, while 8 / 10 would give 0.
std::string percent(int steps) { return std::to_string(steps * 100 / rs::PlayerSettings::kVolumeSteps) + " %"; }

}  // namespace

void SettingsPage::reflect(rs::Reflect& r) {
    RS_FIELDS(r, music, effects, fullscreen, touchcontrols, colourmarks, controlspage);
    RS_OPS(r, open, close, musicdown, musicup, effectsdown, effectsup, togglefullscreen, nexttouchcontrols, togglecolourmarks,
           controls);
}

rs::PlayerSettings* SettingsPage::settings() { return need(game().system<rs::PlayerSettings>(), "player settings to keep"); }

void SettingsPage::open() {
    showPage();
    refresh();
}

void SettingsPage::close() { hidePage(); }

// The sum goes to the setter without a bound here: musicdown at 0 hands it -1.
void SettingsPage::step(int (rs::PlayerSettings::*get)() const, void (rs::PlayerSettings::*set)(int), int by) {
    if (auto* s = settings()) (s->*set)((s->*get)() + by);
    refresh();
}

void SettingsPage::musicdown() { step(&rs::PlayerSettings::musicSteps, &rs::PlayerSettings::setMusicSteps, -1); }
void SettingsPage::musicup() { step(&rs::PlayerSettings::musicSteps, &rs::PlayerSettings::setMusicSteps, +1); }
void SettingsPage::effectsdown() { step(&rs::PlayerSettings::effectsSteps, &rs::PlayerSettings::setEffectsSteps, -1); }
void SettingsPage::effectsup() { step(&rs::PlayerSettings::effectsSteps, &rs::PlayerSettings::setEffectsSteps, +1); }

void SettingsPage::togglefullscreen() {
    if (auto* s = settings()) s->setFullscreen(!s->fullscreen());
    refresh();
}

void SettingsPage::nexttouchcontrols() {
    // Cycles 0, 1, 2 and back to 0, the indexes of the three `touch` words in refresh().
    if (auto* s = settings()) s->setTouchControls((s->touchControls() + 1) % 3);
    refresh();
}

void SettingsPage::togglecolourmarks() {
    // The key is an off switch: 1 hides the marks, and any other value counts as shown, so the
    // first press then stores 1.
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
    // Without player settings the labels keep their text, the colour marks' included.
    if (!s) return;
    if (music) music->text = percent(s->musicSteps());
    if (effects) effects->text = percent(s->effectsSteps());
    label(fullscreen, s->fullscreen() ? "On" : "Off");
    constexpr const char* touch[] = {"Automatic", "On", "Off"};
    label(touchcontrols, touch[s->touchControls()]);
    label(colourmarks, store().get(keys::colourmarksoff) == 1 ? "Hidden" : "Shown");
}
