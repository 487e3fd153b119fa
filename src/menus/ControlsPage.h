#pragma once
// The Controls page: the keyboard and gamepad controls for rolling, jumping and
// pausing, each chosen by pressing it (PlayerBindings). It is the @controls
// template, whole in itself: include it anywhere (it starts hidden) and give a
// button "#<its id>/ControlsPage.open". Its Back button, Escape and the
// gamepad's B close it and select again what was selected before.

#include "menus/MenuPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rs {
class PlayerBindings;
}

class ControlsPage : public menus::MenuPage {
public:
    // One button per slot, named as the slot's progress-store key; its first Text child shows
    // the control, and it calls the operation "choose" + that key.
    rs::Ref<rs::Button> keyrollleft, keyrollright, keyjump, keypause;
    rs::Ref<rs::Button> padrollleft, padrollright, padjump, padpause;
    rs::Ref<rs::Text> status;  // what the last choice came to, or how to choose

    void reflect(rs::Reflect& r) override;
    void onFrame() override;

    void open();
    void close();
    void resetall();

private:
    struct Slot {
        rs::Ref<rs::Button> ControlsPage::*button;
        const char* key;
        const char* choose;  // the operation its button calls
        void (ControlsPage::*op)();
    };
    static const std::vector<Slot>& slots();
    template <size_t N>
    void chooseSlot() {
        choose(slots()[N].key);
    }
    rs::PlayerBindings* bindings();
    void choose(const char* key);
    void refresh();
};
