/*
 * Puts the menu behaviours into the registry it is handed, in one call. A class that stands alone
 * is added by its type, with a string that repeats the class name. A family is added as one object
 * that carries its own member table, so a new member of `oneAcrossScenes` or `tileStrips` goes
 * into that table and needs no line here.
 */
#include "menus/Register.h"

#include "menus/BestTimeLabel.h"
#include "menus/CharacterSelection.h"
#include "menus/ControlsPage.h"
#include "menus/Fades.h"
#include "menus/LevelPages.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/Music.h"
#include "menus/MusicTracks.h"
#include "menus/OneAcrossScenes.h"
#include "menus/ScreenFit.h"
#include "menus/ScrollBackground.h"
#include "menus/ScrollToSelection.h"
#include "menus/SecondLevelList.h"
#include "menus/SettingsPage.h"
#include "menus/StartUp.h"
#include "menus/TileStrips.h"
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

    // Music and sound persistence.
    r.add(oneAcrossScenes);  // mymusic, adsdes
    r.add(musicSwaps);       // musiccontroller1, musiccontroller2
    r.add(musicSpawners);    // newaudio, newaudio1, newaudio2, newaudio3
    r.add(musicTracks);      // donot, donot1, donot2, donot3
    r.add<destorynew>("destorynew");
    r.add<ExampleClass>("ExampleClass");
    r.add<bosslevelsound>("bosslevelsound");
    r.add<formusic1>("formusic1");

    // Start-up: the first-run wipe, banners, app services.
    r.add<PlayerPrefdelete>("PlayerPrefdelete");
    r.add<adcallstart>("adcallstart");
    r.add<servicesintiation>("servicesintiation");
    // An empty class, so an entity that carries it gets only what rs::Behaviour does.
    r.add<startmenuads>("startmenuads");

    // Backgrounds, fades and screen fitting.
    r.add(tileStrips);  // ScrollingBackground, ScrollingBackground1, ScrollingBackground123
    // Not one of the `tileStrips` above: it moves itself and one copy by the ball's body velocity,
    // where those move a list of sprites.
    r.add<ScrollBackground>("ScrollBackground");
    r.add<ratio>("ratio");
    r.add(spriteFades);  // fadeinout, fadeoutin
    r.add<FadeText>("FadeText");
    r.add<fadecontrollerscript>("fadecontrollerscript");
}
