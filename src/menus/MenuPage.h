#pragma once
// A page opened over a menu (the Controls page, the settings): it shows itself and,
// as it closes, selects again the button that was selected when it opened.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace menus {

class MenuPage : public rs::Behaviour {
protected:
    void showPage();
    void hidePage();
    // `system`, the game's system the page works with; null, said once ("this game has no `what`").
    template <class T>
    T* need(T* system, const char* what) {
        if (!system) missing(what);
        return system;
    }

private:
    void missing(const char* what);

    rs::Ref<rs::Button> selectedBefore_;
    bool reported_ = false;
};

}  // namespace menus
