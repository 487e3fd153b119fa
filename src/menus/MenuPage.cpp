/*
 * Opening remembers the selected button before the page is shown, and closing selects it again if
 * it still exists and can be pressed.
 */
#include "menus/MenuPage.h"

#include "platform/core/Game.h"
#include "platform/ui/UiSystem.h"

namespace menus {

void MenuPage::showPage() {
    selectedBefore_.reset(rs::uiSystem(game()).selected());
    entity().setActive(true);
}

void MenuPage::hidePage() {
    entity().setActive(false);
    if (selectedBefore_ && selectedBefore_->pressable()) rs::uiSystem(game()).select(selectedBefore_.get());
}

void MenuPage::missing(const char* what) {
    // One flag serves the whole page, so a second missing system is not logged.
    if (reported_) return;
    reported_ = true;
    game().log().error("entity '" + entity().id() + "': " + typeName() + ": this game has no " + what);
}

}  // namespace menus
