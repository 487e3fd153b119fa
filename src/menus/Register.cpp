#include "menus/Register.h"

#include "menus/BestTimeLabel.h"
#include "menus/CharacterSelection.h"
#include "menus/ControlsPage.h"
#include "menus/LevelPages.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/ScrollToSelection.h"
#include "menus/SecondLevelList.h"
#include "menus/SettingsPage.h"
#include "platform/data/Registry.h"

void registerMenuBehaviours(rs::Registry& r) {
    r.add<menulevel>("menulevel");
    r.add<menucontroller>("menucontroller");
    r.add<starmenuscript>("starmenuscript");
    r.add<characterselection>("characterselection");
    r.add<UIManager>("UIManager");
    r.add<ggg>("ggg");
    r.add<ControlsPage>("ControlsPage");
    r.add<SettingsPage>("SettingsPage");
    r.add<BestTimeLabel>("BestTimeLabel");
}
