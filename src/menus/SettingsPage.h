#pragma once
// The settings screen: music and effects volume, full screen, when the
// on-screen buttons show, the colour enemies' marks, and the way to the
// Controls page. It is the @settings template, whole in itself but for the
// Controls page it opens (a "controls" beside it): include it anywhere (it
// starts hidden) and give a button "#<its id>/SettingsPage.open". Its Back
// button, Escape and the gamepad's B close it. What it changes is kept in
// the progress store at once (PlayerSettings puts it to work).

#include "menus/MenuPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rs {
class PlayerSettings;
}
class ControlsPage;

class SettingsPage : public menus::MenuPage {
public:
    rs::Ref<rs::Text> music, effects;  // the volumes, "80 %"
    // Buttons whose first Text child says what they are set to.
    rs::Ref<rs::Button> fullscreen, touchcontrols, colourmarks;
    rs::Ref<ControlsPage> controlspage;

    void reflect(rs::Reflect& r) override;
    void onFrame() override;

    void open();
    void close();
    void musicdown();
    void musicup();
    void effectsdown();
    void effectsup();
    void togglefullscreen();
    void nexttouchcontrols();
    void togglecolourmarks();
    void controls();

private:
    rs::PlayerSettings* settings();
    // One step up or down of a volume, as `get` reads it and `set` keeps it.
    void step(int (rs::PlayerSettings::*get)() const, void (rs::PlayerSettings::*set)(int), int by);
    void refresh();
};
