/*
 * Buttons reach the handlers registered in reflect, which request a scene at once or after a wait,
 * open a link, show an ad, switch the sound or quit. On start the banners are hidden, audio is
 * resumed and the two sound indicators are set from the master volume. That volume is the only
 * sound state used here: the switching handlers read it, change it and update the indicators to
 * match.
 */
#include "menus/MainMenu.h"

#include "menus/Links.h"
#include "platform/audio/Audio.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/services/Ads.h"
#include "play/Scenes.h"

void starmenuscript::reflect(rs::Reflect& r) {
    r("cam", cam)("canvas", canvas)("logic", logic)("soundon", soundon)("soundoff", soundoff);
    r.op("startbutton", &starmenuscript::startbutton)
        .op("backbutton1", &starmenuscript::backbutton1)
        .op("backbutton2", &starmenuscript::backbutton2)
        .op("chbutton", &starmenuscript::chbutton)
        .op("credit", &starmenuscript::credit)
        .op("challenges", &starmenuscript::challenges)
        .op("testscene", &starmenuscript::testscene)
        .op("of", &starmenuscript::of)
        .op("on", &starmenuscript::on)
        .op("mcontrolf", &starmenuscript::mcontrolf)
        .op("mcontrolt", &starmenuscript::mcontrolt)
        .op("myreview", &starmenuscript::myreview)
        .op("pp", &starmenuscript::pp)
        .op("quit", &starmenuscript::quit);
}

void starmenuscript::onStart() {
    rs::ads(game()).hideAllBanners();
    // Audio may still be paused from an earlier scene, and no other code in this menu resumes it.
    if (auto* audio = game().system<rs::AudioSystem>()) audio->setPaused(false);
    // Any other volume leaves the indicators as the scene has them.
    if (volume() == 1) {
        show(soundon, true);
        show(soundoff, false);
    }
    if (volume() == 0) {
        show(soundon, false);
        show(soundoff, true);
    }
}

// Without an audio system the volume reads as full, so the menu starts with its sound-on indicator
// showing.
float starmenuscript::volume() const {
    auto* audio = game().system<rs::AudioSystem>();
    return audio ? audio->masterVolume() : 1;
}

void starmenuscript::setVolume(float v) {
    if (auto* audio = game().system<rs::AudioSystem>()) audio->setMasterVolume(v);
}

// Called before the wait starts, so the screen changes at the press. Each entity's earlier state
// is recorded on the way, and a failed load brings the camera and canvas back.
void starmenuscript::curtain() {
    showWhileLoading(cam, false);
    showWhileLoading(canvas, false);
    showWhileLoading(logic, true);
}

void starmenuscript::startbutton() {
    curtain();
    run(loadAfter(scenes::levelSelection, 2.0));
}

void starmenuscript::backbutton1() {
    curtain();
    run(loadAfter(scenes::mainMenu, 2.0));
}

void starmenuscript::backbutton2() { load(scenes::characterSelection); }

// Leaves the camera and canvas as they are, unlike curtain(), and waits 3 seconds instead of 2.
void starmenuscript::chbutton() {
    showRectangleBanners();
    showWhileLoading(logic, true);
    run(loadAfter(scenes::characterSelection, 3.0));
}

void starmenuscript::credit() { load(scenes::credits); }
void starmenuscript::challenges() { load(scenes::secondLevelList); }
void starmenuscript::testscene() { load(scenes::testScene); }

// Acts only at full volume. The exact comparison works because the values written here, 0 and 1,
// are exact as floats; at 0.5 neither this handler nor on() changes anything.
void starmenuscript::of() {
    if (volume() != 1) return;
    setVolume(0);
    show(soundon, false);
    show(soundoff, true);
}

// Acts only at volume 0, so a repeated press has no further effect.
void starmenuscript::on() {
    if (volume() != 0) return;
    setVolume(1);
    show(soundon, true);
    show(soundoff, false);
}

void starmenuscript::mcontrolf() { rs::ads(game()).showSecondaryInterstitial(); }

// The main menu's review button leads to the publisher's other game.
void starmenuscript::myreview() { menus::openLink(game(), menus::Link::otherGame); }
void starmenuscript::pp() { menus::openLink(game(), menus::Link::privacyPolicy); }

// No quit service exists yet; the loop ends the app at the end of this frame.
void starmenuscript::quit() { game().quit(); }
