/*
 * Runs a demo as a small state machine: Off, then Starting once a replay has loaded and its level
 * is requested, then Playing when that level is up. While it runs, the replay writes to the game's
 * devices and the player's own input goes to a separate watched set. The store works on a scratch
 * copy from start() until finish(), so every way out has to pass through finish(). Scene loads are
 * caught in redirectLoad, which lets the demo's level through once and turns later ones to the
 * fallback scene.
 */
#include "platform/input/Demo.h"

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/data/Content.h"
#include "platform/input/ReplayClick.h"
#include "platform/store/ProgressStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Notices.h"

namespace rs {

namespace {

// Pointer, finger and stick positions move without anyone meaning to leave.
bool isPosition(const std::string& path) {
    return path.size() >= 2 && path[path.size() - 2] == '/' && (path.back() == 'x' || path.back() == 'y');
}

}  // namespace

void DemoScene::onStart() {
    // Built here because the player's messages have to name the scene and entity that asked.
    const std::string where = game().scene().path + ": entity '" + entity().id() + "': DemoScene";
    if (DemoPlayer* player = demoPlayer(game()))
        player->start(level, replay, where);
    else
        game().log().error(where + ": this game has no demo player");
}

DemoPlayer::DemoPlayer(Game& game, std::vector<std::string> keptKeys) : game_(game), kept_(std::move(keptKeys)) {}

void DemoPlayer::start(const std::string& level, const std::string& replayName, const std::string& where) {
    if (state_ != State::Off) {
        game_.log().warn(where + ": a demo is already playing");
        return;
    }
    // All checks come before anything is changed, so a refused demo leaves the store, the devices
    // and the state as they were.
    if (!isDocumentName(level))
        return refuse(where + ": field 'level': \"" + level + "\" is not a scene name (" + kDocumentNameRule + ")");
    if (!isDocumentName(replayName))
        return refuse(where + ": field 'replay': \"" + replayName + "\" is not a replay name (" + kDocumentNameRule + ")");
    const std::string path = game_.assetsDir() + "/replays/" + replayName + ".replay";
    Replay replay;
    std::string error;
    if (!replay.load(path, &error)) return refuse(where + ": field 'replay': " + error);
    if (replay.events().empty()) return refuse(where + ": field 'replay': " + path + " holds no input to play");

    level_ = level;
    replay_ = std::move(replay);
    watched_ = std::make_unique<Devices>();
    // Whatever is still waiting to be saved goes now, before the copy takes over.
    ProgressStore& store = game_.store();
    if (store.dirty()) store.flush();
    // The kept keys are handed over here so that these settings stay in force on the scratch copy.
    store.beginScratch(kept_);
    game_.devices().releaseAll();
    // Set before the request, so that redirectLoad recognises the coming load as the demo's own.
    state_ = State::Starting;
    game_.requestScene(level_);
}

void DemoPlayer::refuse(const std::string& message) {
    game_.log().error(message);
    notices(game_).show("The demo could not be played", message);
    const std::string& fallback = game_.settings().fallbackScene;
    // The comparison avoids reloading the fallback scene when the demo was asked for from there.
    if (!fallback.empty() && fallback != game_.scene().name) game_.requestScene(fallback);
}

// The state goes Off first, so the fallback scene requested below passes redirectLoad untouched.
// With `back` false the caller picks the next scene itself, as redirectLoad does by rewriting its
// target.
void DemoPlayer::finish(bool back) {
    state_ = State::Off;
    replay_ = Replay();
    watched_.reset();
    // Lets go of what the replay was still holding, which would otherwise carry on into the next
    // scene.
    game_.devices().releaseAll();
    game_.store().endScratch();
    // Remembered until the next sceneLoaded, which puts the time scale back to 1.
    returning_ = true;
    if (!back) return;
    const std::string& fallback = game_.settings().fallbackScene;
    if (fallback.empty())
        game_.log().error("the demo ended, but the settings name no fallbackScene to return to");
    else
        game_.requestScene(fallback);
}

// The watched set exists from start() to finish(), so the player's input is diverted while the
// level is loading too.
Devices& DemoPlayer::playerInput() { return watched_ ? *watched_ : game_.devices(); }

bool DemoPlayer::playerPressed() {
    bool pressed = false;
    // A tap shorter than a frame counts too: the watched set keeps its value up until frameDone in
    // endFrame.
    for (const std::string& path : watched_->takeChanges())
        if (!isPosition(path) && watched_->value(path) >= 0.5f) pressed = true;
    return pressed;
}

void DemoPlayer::beginFrame(Game& game) {
    if (state_ != State::Playing) return;
    // Asked before the replay is applied, so no further replay event is played once the player
    // wants out.
    if (playerPressed()) return finish(true);
    // Timed from the level's first frame, as a run started on the level is.
    const double now = frameStart_ - start_;
    replay_.apply(now, game.devices(), [&](const std::string& id) { clickReplayTarget(game, id); });
    // With the last event at 40 s, the demo gives up at 48 s unless the level has ended before.
    if (replay_.finished() && now >= replay_.lastTime() + kRunOutSeconds) finish(true);
}

void DemoPlayer::endFrame(Game& game) {
    // Unscaled, so a level that pauses or slows its time does not hold up the replay.
    frameStart_ = game.time().unscaledTime;
    if (watched_) watched_->frameDone();
}

void DemoPlayer::redirectLoad(Game& game, std::string& target) {
    if (state_ == State::Off) return;
    // Only the first load of the level passes. A restart while Playing has the same target but
    // ends the demo below.
    if (state_ == State::Starting && target == level_) {
        game.restartAsFresh();
        return;
    }
    // The level is over (its next scene, a restart, a menu): back to the level selection.
    finish(false);
    if (const std::string& fallback = game.settings().fallbackScene; !fallback.empty()) target = fallback;
}

void DemoPlayer::sceneLoaded(Game& game) {
    if (returning_) {
        returning_ = false;
        game.setTimeScale(1);  // the level may have been paused as it went
    }
    if (state_ == State::Starting && game.scene().name == level_) {
        state_ = State::Playing;
        // Both set to the same moment, so the replay's clock starts at 0.
        start_ = frameStart_ = game.time().unscaledTime;
        game.devices().releaseAll();
    }
}

void DemoPlayer::sceneLoadFailed(Game&, const std::string&, const std::string&) {
    // Without this a level that fails to load would leave the store on its scratch copy and the
    // player's input diverted.
    if (state_ != State::Off) finish(true);  // the notice says why the level could not be opened
}

// Leaving the window ends the demo: coming back finds the level selection, not a stale level.
void DemoPlayer::suspending(Game&) {
    if (state_ != State::Off) finish(true);
}

void DemoPlayer::draw(DrawList& list) const {
    if (state_ != State::Playing) return;
    constexpr int kOrder = 899000000;  // over the level's canvases, under the notices
    // With a height of 84 the panel spans 28 to 112 on the y axis.
    const Vec2 centre{kCanvasSize.x / 2, 70};
    DrawCommand panel;
    panel.space = Space::Screen;
    panel.source = this;
    panel.shape = ShapeKind::RoundedBox;
    panel.position = centre;
    panel.size = {900, 84};
    panel.color = {0.1f, 0.13f, 0.25f, 0.8f};
    panel.order = kOrder;
    list.add(panel);
    // Copied from the panel to share its space, source and position; order + 1 puts the words on
    // top. The text box is 20 narrower on each side.
    DrawCommand text = panel;
    text.shape = ShapeKind::Text;
    text.size = {860, 44};
    text.color = {1, 1, 1, 1};
    text.text = "Demo  \u2014  press any key to return";
    text.order = kOrder + 1;
    list.add(std::move(text));
}

DemoPlayer* demoPlayer(Game& game) { return game.system<DemoPlayer>(); }

Devices& playerInput(Game& game) {
    DemoPlayer* player = demoPlayer(game);
    return player ? player->playerInput() : game.devices();
}

}  // namespace rs
