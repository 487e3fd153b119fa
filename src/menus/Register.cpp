#include "menus/Register.h"

#include "menus/CharacterSelection.h"
#include "menus/Fades.h"
#include "menus/LevelPages.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/ScreenFit.h"
#include "menus/ScrollBackground.h"
#include "menus/ScrollToSelection.h"
#include "menus/SecondLevelList.h"
#include "menus/TileStrips.h"
#include "platform/data/Registry.h"

void registerMenuBehaviours(rs::Registry& r) {
    r.add<menulevel>("menulevel");
    r.add<menucontroller>("menucontroller");
    r.add<starmenuscript>("starmenuscript");
    r.add<characterselection>("characterselection");
    r.add<UIManager>("UIManager");
    r.add<ggg>("ggg");

    // Backgrounds, fades and screen fitting.
    r.add(tileStrips);  // ScrollingBackground, ScrollingBackground1, ScrollingBackground123
    r.add<ScrollBackground>("ScrollBackground");
    r.add<ratio>("ratio");
    r.add(spriteFades);  // fadeinout, fadeoutin
    r.add<FadeText>("FadeText");
    r.add<fadecontrollerscript>("fadecontrollerscript");
}
