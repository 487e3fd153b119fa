/*
 * Runs one attempt at a level: it picks the ball, takes reports of pushes, stars, death and
 * completion, and chooses the next scene. Other behaviours reach it through find. Health, stars,
 * checkpoint and attempt time live in the store, so they outlast a scene reload; the hearts and
 * star bar are redrawn from it. Reports act at once and leave delayed steps to the DelaySomething
 * sequences. A death ends in a restart through UIManager1, while completing or skipping clears the
 * attempt and loads the next scene.
 */
#include "play/GameManger.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/services/Ads.h"
#include "platform/store/ProgressStore.h"
#include "play/AnimParams.h"
#include "play/Keys.h"
#include "play/LevelCard.h"
#include "play/LevelExtras.h"
#include "play/PauseMenu.h"
#include "play/Scenes.h"
#include "play/Tags.h"
#include "player/CatControl.h"

namespace {

// 15 stars fill the bar to 0.999, the same count that earns the top rating in levelcomplete.
constexpr float kStarFillPerStar = 0.0666f;
// releaseBall writes these two fixed values back after a freeze; whatever the ball had before is
// not remembered.
constexpr float kRollForce = 130;
constexpr float kJumpForce = 3000;

}  // namespace

void GameManger::reflect(rs::Reflect& r) {
    r("levelnumber", levelnumber)("myfristtime", myfristtime)("starfill", starfill)("range", range);
    r("skipbutton", skipbutton)("isskip", isskip);
    r("p1", p1)("p2", p2)("p3", p3)("p4", p4)("p5", p5)("p6", p6);
    r("cam1", cam1)("cam2", cam2)("cam3", cam3)("cam4", cam4)("cam5", cam5)("cam6", cam6);
    r("h1", h1)("h2", h2)("h3", h3)("camdisable", camdisable)("psoure", psoure);
    r("push", push)("die", die)("jump", jump)("star", star)("complete", complete)("checkpointfx", checkpointfx);
    r("levelnumbertext", levelnumbertext)("totallivestext", totallivestext)("totallives", totallives);
    r("player", player)("playerscript", playerscript)("isshowads", isshowads)("levelcard", levelcard);

    r.op("Die", &GameManger::Die);
    r.op("OnZombiePush", &GameManger::OnZombiePush);
    r.op("OnZombiePush1", &GameManger::OnZombiePush1);
    r.op("OnZombiePush2", &GameManger::OnZombiePush2);
    r.op("OnHitDestroy", &GameManger::OnHitDestroy);
    r.op("OnHitDestroy1", &GameManger::OnHitDestroy1);
    r.op("Onjump", &GameManger::Onjump);
    r.op("playcheckpointsound", &GameManger::playcheckpointsound);
    r.op("TotalStarDisplay", &GameManger::TotalStarDisplay);
    r.op("StarDisplayonly", &GameManger::StarDisplayonly);
    r.op("levelcomplete", &GameManger::levelcomplete);
    r.op("skipbuttonfuction", &GameManger::skipbuttonfuction);
}

// Returns null if no entity has the tag or the tagged one lacks this component, so callers have to
// test the result.
GameManger* GameManger::find(rs::Game& game) {
    rs::Entity* e = game.findTagged(tags::gameManager);
    return e ? e->get<GameManger>() : nullptr;
}

// Maps a level name to the scene that follows it: level 14 leads to level 15, while level 15 is in
// worldEnds and returns to the selection. An unknown name gives an empty string, which
// loadNextScene reports.
std::string GameManger::nextScene(const std::string& levelnumber) {
    for (int n = 1; n <= 120; ++n) {
        if (levelnumber != keys::levelKey(n)) continue;
        // The last level of worlds 1-4, 6 and 8 returns to the level selection.
        constexpr std::array worldEnds{15, 30, 45, 60, 90, 120};
        if (std::find(worldEnds.begin(), worldEnds.end(), n) != worldEnds.end()) return scenes::levelSelection;
        return scenes::level(n + 1);
    }
    // The two bonus levels after world 8: the first leads into the second, which ends the game.
    if (levelnumber == keys::levelKey(121)) return scenes::clevel122;
    if (levelnumber == keys::levelKey(122)) return scenes::levelSelection;
    // A room of the second list is rated under its scene's name and leads back to the list.
    for (int n = 1; n <= 24; ++n)
        if (levelnumber == scenes::secondList(n)) return scenes::secondLevelList;
    return {};
}

std::string GameManger::where() const {
    return game().scene().path + ": entity '" + entity().id() + "': GameManger";
}

// ---- start ----------------------------------------------------------------------------

void GameManger::onStart() {
    startedAt_ = game().time().time;
    // A restart at a checkpoint goes on with the attempt's time; any other start begins it.
    carriedMs_ = store().get(keys::checkpointvalue) != 0 ? std::max(0, store().get(keys::attempttime)) : 0;
    if (isskip && skipbutton) skipbutton->interactable = true;
    range = game().random().range(1, 3);
    chooseCharacter();
    if (levelnumbertext) levelnumbertext->text = levelnumber;
    psoure.reset(entity().get<rs::AudioSource>());
    if (!psoure) game().log().error(where() + ": no AudioSource on this entity; the level's sounds are silent");
    totallives = store().get(keys::totallives);
    if (totallivestext) totallivestext->text = std::to_string(totallives);
    // Health starts at 3 on each load of the level, also when play resumes at a checkpoint.
    store().set(keys::life1, 3);
    rs::ads(game()).hideAllBanners();
    run(DelaySomething1());
}

// Keeps the chosen character and its camera, and destroys the other pairs. Character k pairs with
// camera k, so the two lists must stay in the same order.
void GameManger::chooseCharacter() {
    int32_t chosen = store().get(keys::selection);
    if (chosen < 1 || chosen > 6) chosen = 1;  // never chosen (fresh store) or corrupt: a level needs a ball
    const std::array<rs::Ref<rs::Entity>*, 6> characters{&p1, &p2, &p3, &p4, &p5, &p6};
    const std::array<rs::Ref<rs::Entity>*, 6> cameras{&cam1, &cam2, &cam3, &cam4, &cam5, &cam6};
    for (int k = 1; k <= 6; ++k) {
        rs::Entity* character = characters[k - 1]->get();
        rs::Entity* camera = cameras[k - 1]->get();
        if (k != chosen) {
            destroyEntity(character);
            destroyEntity(camera);
            continue;
        }
        if (character) character->setActive(true);
        if (camera) camera->setActive(true);
    }
    // The test looks for an active ball by tag, not at the chosen field, so a ball that is already
    // active in the scene also passes.
    if (!findTagged(tags::player))
        game().log().error(where() + ": field 'p" + std::to_string(chosen) +
                           "' names no character and no ball is active, so the level cannot be played");
}

rs::Sequence GameManger::DelaySomething1() {
    co_await wait(0.2);
    player.reset(findTagged(tags::player));
    playerscript.reset(player ? player->get<CatControl>() : nullptr);
}

// Reports may come before DelaySomething1 has run (an enemy touching the ball
// in the first 0.2 s): the ball is then looked up on the spot, so the hit counts.
CatControl* GameManger::ball() {
    if (!player) {
        player.reset(findTagged(tags::player));
        // A newly found ball needs its own script, so the one held from before is dropped and
        // looked up again below.
        playerscript.reset();
    }
    if (!playerscript && player) playerscript.reset(player->get<CatControl>());
    return playerscript.get();
}

// With no ball this is false, so a push that needs the ground does not land.
bool GameManger::ballOnGround() {
    CatControl* c = ball();
    return c && c->istouchingground;
}

void GameManger::setPstate(int value) {
    // Called only for its side effect of filling player, which may still be empty early in the
    // level.
    ball();
    if (!player) return;
    if (auto* a = player->get<rs::Animator>()) a->setInteger(anim::pstate, value);
}

void GameManger::freezeBall() {
    if (CatControl* c = ball()) {
        c->stopit = 0;
        c->movespeed1 = 0;
        c->m_JumpForce = 0;
    }
}

void GameManger::releaseBall() {
    if (CatControl* c = ball()) {
        c->stopit = 1;
        c->movespeed1 = kRollForce;
        c->m_JumpForce = kJumpForce;
    }
}

void GameManger::hide(rs::Ref<rs::Entity>& heart) {
    if (heart) heart->setActive(false);
}

// Only hides hearts and never brings one back: with 1 left, h3 and h2 go and h1 stays.
void GameManger::showHearts() {
    const int32_t left = store().get(keys::life1);
    if (left < 3) hide(h3);
    if (left < 2) hide(h2);
    if (left < 1) hide(h1);
}

void GameManger::play(const rs::ClipRef& clip) {
    if (psoure && clip) psoure->playOneShot(clip);
}

void GameManger::showStars() {
    if (starfill) starfill->fillAmount = float(store().get(keys::star)) * kStarFillPerStar;
}

void GameManger::fadeOut() {
    rs::Entity* fade = findTagged(tags::fadeController);
    if (auto* a = fade ? fade->get<rs::Animator>() : nullptr) a->setTrigger(anim::fadeout);
}

// ---- pushes ---------------------------------------------------------------------------

void GameManger::OnZombiePush() { startPush(1, true); }
void GameManger::OnZombiePush1() { startPush(1, false); }
void GameManger::OnZombiePush2() { startPush(2, true); }

// A hit that takes the last hearts kills: one heart left for any push, or two
// left for a two-heart push that lands (a push that needs the ground leaves an
// airborne ball alone). Health at or below zero (overlapping pushes) kills too.
void GameManger::startPush(int hearts, bool needsGround) {
    const int32_t health = store().get(keys::life1);
    const bool lands = !needsGround || ballOnGround();
    if (health <= 1 || (health <= hearts && lands)) Die();
    if (!lands) return;
    // Health is read again because Die has just taken a heart. A two-heart push at health 2 leaves
    // 1 here, so the dying ball does not start the push as well.
    if (store().get(keys::life1) <= 1) return;
    setPstate(2);
    freezeBall();
    run(hearts == 2 ? DelaySomething2new() : DelaySomething2());
}

rs::Sequence GameManger::DelaySomething2() {
    // The heart disappears at once, but the health drops only after the 0.3 s wait below.
    const int32_t health = store().get(keys::life1);
    if (health == 3) hide(h3);
    else if (health == 2) hide(h2);
    else if (health == 1) hide(h1);
    play(push);
    co_await wait(0.3);
    setPstate(3);
    releaseBall();
    // Read afresh, since another push or a death may have changed the health during the wait.
    const int32_t left = store().get(keys::life1) - 1;
    store().set(keys::life1, left);
    // Overlapping pushes each take a heart: keep the hearts shown equal to the health left.
    showHearts();
    if (left <= 0) Die();
}

rs::Sequence GameManger::DelaySomething2new() {
    // Health 2 needs no case, because startPush already turns a two-heart push at 2 into a death.
    const int32_t health = store().get(keys::life1);
    if (health == 3) {
        hide(h3);
        hide(h2);
    } else if (health == 1) {
        hide(h1);
    }
    play(push);
    co_await wait(0.3);
    setPstate(3);
    releaseBall();
    const int32_t left = store().get(keys::life1) - 2;
    store().set(keys::life1, left);
    showHearts();
    if (left <= 0) Die();
}

// Expects the health in the store to be lowered already; it only updates the hearts and checks for
// death.
void GameManger::OnHeartTaken() {
    showHearts();
    if (store().get(keys::life1) <= 0) Die();
}

// ---- stars ----------------------------------------------------------------------------

void GameManger::OnHitDestroy() {
    // Counts only for a ball in the air. The star itself is added 0.3 s later, in DelaySomething4.
    if (ballOnGround()) return;
    setPstate(0);
    run(DelaySomething4());
}

rs::Sequence GameManger::DelaySomething4() {
    co_await wait(0.3);
    store().set(keys::star, store().get(keys::star) + 1);
    showStars();
    setPstate(1);
}

// Counts the star at once, with no ground check and no change to the ball's animation.
void GameManger::OnHitDestroy1() {
    store().set(keys::star, store().get(keys::star) + 1);
    showStars();
}

void GameManger::TotalStarDisplay() {
    showStars();
    play(star);
}

void GameManger::StarDisplayonly() { showStars(); }

void GameManger::Onjump() { play(jump); }

void GameManger::playcheckpointsound() { play(checkpointfx); }

// ---- death ----------------------------------------------------------------------------

void GameManger::Die() {
    // One death per load: later calls stop here, so a second hit takes neither another heart nor
    // another life.
    if (myfristtime) return;
    store().set(keys::life1, store().get(keys::life1) - 1);
    hide(h1);
    hide(h2);
    hide(h3);
    freezeBall();
    setPstate(6);
    run(DelaySomething3());
    myfristtime = true;
}

// The waits of 0.3, 0.5 and 1.0 s put the restart 1.8 s after the death.
rs::Sequence GameManger::DelaySomething3() {
    myfristtime = true;
    play(die);
    ball();
    if (auto* blast = player ? player->get<beactive>() : nullptr) blast->setEnabled(true);
    co_await wait(0.3);

    fadeOut();
    co_await wait(0.5);

    if (camdisable) camdisable->setActive(true);
    ball();
    if (auto* shape = player ? player->get<rs::CircleCollider>() : nullptr) shape->setEnabled(false);
    setPstate(5);
    // Stops the ball again, because a push that was waiting when the ball died calls releaseBall
    // and sets stopit back to 1.
    if (CatControl* c = ball()) c->stopit = 0;
    // A stock that was never filled (a level entered straight from a fresh store) stays at 0.
    const int32_t lives = std::max(0, store().get(keys::totallives) - 1);
    store().set(keys::totallives, lives);
    // With 1 to 4 lives left the shared turn decides: turn 4 shows the primary ad, 5 the secondary
    // and 10 both. The last life shows the secondary without using up a turn, and 5 or more lives
    // show none.
    if (lives >= 1 && lives <= 4) {
        const int32_t turn = countAdTurn();
        if (turn % 2 == 0) rs::ads(game()).showPrimaryInterstitial();
        if (turn % 5 == 0) rs::ads(game()).showSecondaryInterstitial();
    } else if (lives == 0) {
        rs::ads(game()).showSecondaryInterstitial();
    }
    co_await wait(1.0);

    // Must be stored before the restart, because onStart carries this time on when a checkpoint is
    // set.
    store().set(keys::attempttime, attemptMilliseconds());
    rs::Entity* holder = findTagged(tags::gameManager);
    if (auto* ui = holder ? holder->get<UIManager1>() : nullptr) {
        ui->RestartOnDie();
    } else {
        // Without the pause behaviour the player must still get out of a finished death.
        game().log().error(where() + ": no UIManager1 on the entity tagged \"GameManger\"; restarting anyway");
        UIManager1::restartAfterDeath(game());
    }
}

// Deaths, completions and skips advance the same stored counter, so the ad rhythm runs on across
// levels.
int32_t GameManger::countAdTurn() {
    isshowads = store().get(keys::isshowads) + 1;
    store().set(keys::isshowads, isshowads);
    return isshowads;
}

// ---- leaving the level ------------------------------------------------------------------

void GameManger::clearAttempt() {
    // attempttime needs no reset here, since onStart ignores it once checkpointvalue is 0.
    store().set(keys::counterc1, 0);
    store().set(keys::counterc2, 0);
    store().set(keys::checkpointvalue, 0);
    store().set(keys::star, 0);
}

void GameManger::levelcomplete() {
    play(complete);
    // Replays and the level table read from the trace when a level was finished.
    game().trace().event("level-complete", levelnumber);
    if (levelnumber.empty()) {
        game().log().error(where() + ": field 'levelnumber' is empty, so the level cannot be rated");
    } else {
        // A rating never goes down; fewer than 5 stars leave it as it was.
        const int32_t s = store().get(keys::star);
        // The old rating limits the change: 12 stars raise a 1 to 2 but leave a 3 alone.
        const int32_t r = store().get(levelnumber);
        if (s >= 15)
            store().set(levelnumber, 3);
        else if (s >= 10 && r != 3)
            store().set(levelnumber, 2);
        else if (s >= 5 && s <= 9 && r != 2 && r != 3)
            store().set(levelnumber, 1);
    }
    // Has to come before clearAttempt, which sets the star count to 0.
    recordTime(store().get(keys::star));
    clearAttempt();
    // Lets onLoadFailed tell that a failed load may belong to this exit from the level.
    leaving_ = true;
    run(DelaySomething10());
}

// Adds the time carried over from before the checkpoint: 4000 ms and 2.5 s in this load give 6500.
// The lower limit of 1 keeps a very short run from being stored as 0, which stands for a level
// never finished.
int32_t GameManger::attemptMilliseconds() const {
    const double ms = double(carriedMs_) + std::llround((game().time().time - startedAt_) * 1000.0);
    return int32_t(std::clamp(ms, 1.0, double(INT32_MAX)));
}

// The best time is only ever lowered; 0 (or anything below) means the level was never finished.
void GameManger::recordTime(int32_t stars) {
    const int32_t ms = attemptMilliseconds();
    game().trace().event("level-time", levelnumber + " " + std::to_string(ms));
    int32_t previous = 0;
    if (!levelnumber.empty()) {
        const std::string key = keys::bestTimeKey(levelnumber);
        // A negative stored value is treated like 0, so the first real time replaces it.
        previous = std::max(0, store().get(key));
        if (previous == 0 || ms < previous) store().set(key, ms);
    }
    // The card gets the best time from before this run, with 0 if there was none, so it can
    // compare the two.
    if (LevelCard* card = levelcard.get()) card->show(stars, ms, previous);
}

// The next scene is requested 2.5 s after completion, with the fade starting at 1.5 s.
rs::Sequence GameManger::DelaySomething10() {
    co_await wait(1.5);
    if (countAdTurn() % 2 == 0) rs::ads(game()).showPrimaryInterstitial();
    fadeOut();
    co_await wait(1.0);
    loadNextScene();
}

// A skip stores the top rating whatever the star count, but records no time.
void GameManger::skipbuttonfuction() {
    if (levelnumber.empty())
        game().log().error(where() + ": field 'levelnumber' is empty, so the skipped level cannot be rated");
    else
        store().set(levelnumber, 3);
    clearAttempt();
    leaving_ = true;
    run(DelaySomething15());
}

rs::Sequence GameManger::DelaySomething15() {
    fadeOut();
    co_await wait(2.0);
    countAdTurn();
    // The number drawn in onStart picks the ad: 1 the primary, 2 the secondary, anything else
    // none. The turn is still counted.
    if (range == 1) rs::ads(game()).showPrimaryInterstitial();
    if (range == 2) rs::ads(game()).showSecondaryInterstitial();
    loadNextScene();
}

void GameManger::onLoadFailed(const std::string& scene) {
    const std::string& fallback = game().settings().fallbackScene;
    // Steps in only for the scene this level asked for on leaving. If the fallback is the scene
    // that just failed, it is not requested again, which would otherwise repeat without end.
    if (!leaving_ || scene != nextScene(levelnumber) || fallback.empty() || fallback == scene) return;
    game().log().info("returning to \"" + fallback + "\"");
    game().requestScene(fallback);
}

void GameManger::loadNextScene() {
    const std::string next = nextScene(levelnumber);
    // With no next scene the player stays in this one, and the warning gives the name that matched
    // nothing.
    if (next.empty()) {
        game().log().warn(where() + ": levelnumber \"" + levelnumber +
                          "\" is none of \"level1\" ... \"level122\" or \"hlevel1\" ... \"hlevel24\", so no next scene follows");
        return;
    }
    game().requestScene(next);
}
