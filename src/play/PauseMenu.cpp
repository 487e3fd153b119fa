/*
 * Runs the pause, sound, restart and scene-change buttons through two independent behaviours.
 * UIManager1 finds its menu and buttons by tag at start, then swaps their visibility as the game
 * pauses, resumes, mutes or unmutes. Pausing sets the game's time scale to 0, so the ways out of
 * the menu set it back to 1 before they request a scene. Restarting also clears the attempt's keys
 * in the progress store, while the change after a death leaves them alone. The paused behaviour
 * does a simpler version with scene names taken from its own fields.
 */
#include "play/PauseMenu.h"

#include "platform/audio/Audio.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/Scenes.h"
#include "play/Tags.h"

namespace {

// Empty references are skipped, so a scene may leave out any of these buttons or menus.
void show(rs::Ref<rs::Entity>& e, bool shown) {
    if (e) e->setActive(shown);
}

void pauseSound(rs::Game& game, bool pausedNow) {
    if (auto* audio = game.system<rs::AudioSystem>()) audio->setPaused(pausedNow);
}

// Tag lookups find active entities only, so a scene-given reference stays when nothing carries the tag.
void findInto(rs::Ref<rs::Entity>& field, rs::Game& game, const char* tag) {
    if (rs::Entity* e = game.findTagged(tag)) field.reset(e);
}

}  // namespace

// ---- UIManager1 ---------------------------------------------------------------------------

void UIManager1::reflect(rs::Reflect& r) {
    r("son", son)("soff", soff)("pausemenu", pausemenu)("pausebutton", pausebutton)("star", star);
    r.op("pauseit", &UIManager1::pauseit);
    r.op("resumit", &UIManager1::resumit);
    r.op("soundmute", &UIManager1::soundmute);
    r.op("soundunmute", &UIManager1::soundunmute);
    r.op("tomainmune", &UIManager1::tomainmune);
    r.op("restart", &UIManager1::restart);
    r.op("RestartOnDie", &UIManager1::RestartOnDie);
}

void UIManager1::onStart() {
    findInto(pausebutton, game(), tags::pauseButton);
    findInto(pausemenu, game(), tags::pauseMenu);
    findInto(son, game(), tags::soundOn);
    findInto(soff, game(), tags::soundOff);
    // Hiding comes after the lookups: once inactive, the menu could no longer be found by its tag.
    show(pausemenu, false);
    // The volume outlives the scene, so a restarted level shows the button that matches it.
    auto* audio = game().system<rs::AudioSystem>();
    const float volume = audio ? audio->masterVolume() : 1.0f;
    // Each button offers the opposite of the current state: soff shows at full volume and mutes,
    // son shows at 0 and unmutes. At any other volume both stay as the scene placed them.
    if (volume == 1.0f) {
        show(son, false);
        show(soff, true);
    } else if (volume == 0.0f) {
        show(son, true);
        show(soff, false);
    }
}

void UIManager1::pauseit() {
    rs::Ads& ads = rs::ads(game());
    ads.showBottomLeftRectangle();
    ads.showBottomRightRectangle();
    ads.showTopLeftBanner();
    ads.showSecondaryInterstitial();
    show(pausemenu, true);
    show(pausebutton, false);
    pauseSound(game(), true);
    // Stops game time until resumit, restart or tomainmune sets the scale back to 1.
    game().setTimeScale(0);
}

void UIManager1::resumit() {
    rs::ads(game()).hideAllBanners();
    pauseSound(game(), false);
    show(pausemenu, false);
    show(pausebutton, true);
    game().setTimeScale(1);
}

void UIManager1::soundmute() {
    auto* audio = game().system<rs::AudioSystem>();
    // Acts at exactly full volume, so a second press changes nothing; soundunmute mirrors this at
    // 0 and can therefore restore 1 without remembering a level.
    if (!audio || audio->masterVolume() != 1.0f) return;
    audio->setMasterVolume(0);
    show(soff, false);
    show(son, true);
}

void UIManager1::soundunmute() {
    auto* audio = game().system<rs::AudioSystem>();
    if (!audio || audio->masterVolume() != 0.0f) return;
    audio->setMasterVolume(1);
    show(soff, true);
    show(son, false);
}

void UIManager1::tomainmune() {
    rs::ads(game()).hideAllBanners();
    game().setTimeScale(1);
    game().requestScene(scenes::levelSelection);
}

// A fresh start of the level: the checkpoint is forgotten and the stars start at 0; no life is lost.
void UIManager1::restart() {
    pauseSound(game(), false);
    // The store outlives the scene, so these keys must be zeroed before the reload or the new
    // attempt would start with the old values.
    store().set(keys::star, 0);
    store().set(keys::counterc1, 0);
    store().set(keys::counterc2, 0);
    store().set(keys::checkpointvalue, 0);
    game().setTimeScale(1);
    rs::ads(game()).hideAllBanners();
    game().requestReload();
}

void UIManager1::RestartOnDie() { restartAfterDeath(game()); }

// Reads the lives without changing them, so a life that the death costs must be taken off before
// this call: a count of 1 reloads the level, 0 leads to the level selection. Being static, it also
// serves callers that have no UIManager1 at hand.
void UIManager1::restartAfterDeath(rs::Game& game) {
    if (game.store().get(keys::totallives) > 0) {
        game.requestReload();
        return;
    }
    rs::ads(game).hideAllBanners();
    game.requestScene(scenes::levelSelection);
}

// ---- paused -------------------------------------------------------------------------------

void paused::reflect(rs::Reflect& r) {
    r("onpausemenu", onpausemenu)("pausebutton", pausebutton);
    r("menulevel", menulevel)("samelevel", samelevel)("level1", level1)("level2", level2);
    r.op("pausedmeus", &paused::pausedmeus);
    r.op("onresume", &paused::onresume);
    r.op("onrestart", &paused::onrestart);
    r.op("tomainmenu", &paused::tomainmenu);
    r.op("l1", &paused::l1);
    r.op("l2", &paused::l2);
}

void paused::onStart() {
    findInto(onpausemenu, game(), tags::pauseMenu);
    findInto(pausebutton, game(), tags::pauseButton);
}

void paused::pausedmeus() {
    show(onpausemenu, true);
    show(pausebutton, false);
    game().setTimeScale(0);
}

void paused::onresume() {
    game().setTimeScale(1);
    show(onpausemenu, false);
    show(pausebutton, true);
}

void paused::onrestart() {
    // Set before load checks the name, so time runs again even when samelevel is empty and no
    // scene is requested.
    game().setTimeScale(1);
    load(samelevel, "samelevel");
}

void paused::tomainmenu() {
    game().setTimeScale(1);
    load(menulevel, "menulevel");
}

void paused::l1() { load(level1, "level1"); }
void paused::l2() { load(level2, "level2"); }

// The field name serves the log message alone, telling which scene setting to fill in.
void paused::load(const std::string& scene, const char* field) {
    if (scene.empty()) {
        game().log().error(game().scene().path + ": entity '" + entity().id() + "': paused: field '" + field +
                           "' names no scene, so its button loads nothing");
        return;
    }
    game().requestScene(scene);
}
