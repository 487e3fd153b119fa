/*
 * Turns device state into button clicks, selection moves and scroll drags. Each beginFrame picks
 * the canvas in charge, repairs the selection, runs navigation, submit, shortcuts and pointer in
 * that order, and last saves which controls are down, so that the next frame can tell a new press
 * from a held one. lateUpdate then advances tweens and applies scroll views. Clicks go through
 * press(), which reports those with a record time to the click listener, while recordControl keeps
 * the matching submit events out of the recording. Components are held by Ref, so a list entry may
 * have lost its target and is checked before use.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTween.h"

namespace rs {

namespace {

// Held navigation repeats like a keyboard does: after a pause, then steadily.
constexpr double kRepeatDelay = 0.45, kRepeatEvery = 0.12;
// A press that moves this far (canvas units) scrolls instead of clicking.
constexpr float kDragThreshold = 24;
// The value must be strictly past this. Navigation and the saved wasHeld_ state both use it, so
// they agree on when a stick is held.
constexpr float kStickThreshold = 0.5f;

struct Direction {
    Vec2 dir;
    const char* key;
    const char* dpad;
    const char* stick;  // axis path; the sign of `dir` tells which half
};
// A row's index is also its index in directions_, wasHeld_ and repeatAt_. Rows are handled in this
// order, so with two directions held the vertical move comes first.
const Direction kDirections[4] = {
    {{0, 1}, "<Keyboard>/upArrow", "<Gamepad>/dpad/up", "<Gamepad>/leftStick/y"},
    {{0, -1}, "<Keyboard>/downArrow", "<Gamepad>/dpad/down", "<Gamepad>/leftStick/y"},
    {{-1, 0}, "<Keyboard>/leftArrow", "<Gamepad>/dpad/left", "<Gamepad>/leftStick/x"},
    {{1, 0}, "<Keyboard>/rightArrow", "<Gamepad>/dpad/right", "<Gamepad>/leftStick/x"},
};

bool isPointerPath(const std::string& p) { return p.rfind("<Pointer>/", 0) == 0; }

// Over the part of the button that shows (a scroll view hides what is scrolled away).
bool hits(const Button& b, Vec2 p) {
    // A button outside any canvas is never hit: the pointer is in canvas units, while such a
    // button is laid out in world units.
    const UiPlacement pl = placeUi(b.entity());
    UiPlacement visible;
    return pl.canvas && shownInScroll(b.entity(), pl, &visible) && visible.contains(p);
}

}  // namespace

UiSystem::UiSystem(Game& game) : game_(game) {
    Devices& dev = game.devices();
    // Paths are looked up once here, so the per-frame code works with control numbers instead of
    // strings.
    for (int i = 0; i < 4; ++i)
        directions_[i] = {dev.id(kDirections[i].key), dev.id(kDirections[i].dpad), dev.id(kDirections[i].stick)};
    for (const std::string& p : submitPaths()) submit_.push_back(dev.id(p));
    for (const std::string& p : backPaths()) back_.push_back(dev.id(p));
    pointerX_ = dev.id(kPointerX);
    pointerY_ = dev.id(kPointerY);
    pointerPress_ = dev.id(kPointerPress);
}

const std::vector<std::string>& UiSystem::submitPaths() {
    static const std::vector<std::string> paths{"<Keyboard>/enter", "<Gamepad>/buttonSouth"};
    return paths;
}

const std::vector<std::string>& UiSystem::backPaths() {
    static const std::vector<std::string> paths{"<Keyboard>/escape", "<Gamepad>/buttonEast"};
    return paths;
}

std::vector<FixedControl> UiSystem::menuControls() {
    std::vector<FixedControl> out;
    for (const Direction& d : kDirections) {
        // One component of `dir` is zero and the other is 1 or -1, so their sum is the sign along
        // the axis. For down, the "/y" of "<Gamepad>/leftStick/y" is cut off and "/down" put in
        // its place.
        const float sign = d.dir.x + d.dir.y;
        const char* half = d.dir.x != 0 ? (sign > 0 ? "/right" : "/left") : (sign > 0 ? "/up" : "/down");
        const std::string stick(d.stick);
        for (const std::string& p : {std::string(d.key), std::string(d.dpad), stick.substr(0, stick.size() - 2) + half})
            out.push_back({p, "", "navigate"});
    }
    for (const std::string& p : submitPaths()) out.push_back({p, "", "submit"});
    for (const std::string& p : backPaths()) out.push_back({p, "", "back"});
    return out;
}

template <class T>
void UiSystem::prune(std::vector<Ref<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<T>& r) { return !r; }), v.end());
}

// ---- registration -----------------------------------------------------------

void UiSystem::addCanvas(Canvas& c) { canvases_.emplace_back(&c); }
void UiSystem::removeCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}
void UiSystem::addButton(Button& b) { buttons_.emplace_back(&b); }
void UiSystem::removeButton(Button& b) {
    std::erase_if(buttons_, [&](const Ref<Button>& r) { return !r || r.get() == &b; });
}
void UiSystem::addScroll(ScrollView& s) { scrolls_.emplace_back(&s); }
void UiSystem::removeScroll(ScrollView& s) {
    std::erase_if(scrolls_, [&](const Ref<ScrollView>& r) { return !r || r.get() == &s; });
}
void UiSystem::addTween(UiTween& t) {
    // A tween listed twice would be advanced twice in a frame, so one already present is left
    // alone.
    for (auto& r : tweens_)
        if (r.get() == &t) return;
    tweens_.emplace_back(&t);
}

// ---- selection ----------------------------------------------------------------

Entity* UiSystem::selectedEntity() const {
    Button* b = selected_.get();
    return b ? &b->entity() : nullptr;
}

void UiSystem::select(Button* b) {
    selected_.reset(b);
    // Storing the canvas in charge with the button keeps beginFrame from choosing again. It does
    // not check that the button belongs to that canvas, so pass one that does; null makes the next
    // frame pick a button afresh.
    selectionCanvas_.reset(b ? navigationCanvas() : nullptr);
}

float UiSystem::topBand() const {
    // Worked out once a frame; a HUD that changes after the first call shows in the result from
    // the next frame.
    if (bandFrame_ == game_.time().frameCount) return band_;
    bandFrame_ = game_.time().frameCount;
    float bottom = kCanvasSize.y;
    for (const auto& r : canvases_) {
        const Canvas* c = r.get();
        if (!c || !c->coversTop || !c->entity().activeInHierarchy()) continue;
        std::vector<const Entity*> stack{&c->entity()};
        while (!stack.empty()) {
            const Entity* e = stack.back();
            stack.pop_back();
            if (!e->activeInHierarchy()) continue;
            // Only entities with a UiRect count, since one without fills its parent and could
            // stretch the band over the whole canvas. With a canvas 1000 high, a lowest edge at
            // 900 gives a band of 100.
            if (e->get<UiRect>()) bottom = std::min(bottom, placeUi(*e).min().y);
            for (const Transform* k : e->transform().children()) stack.push_back(&k->entity());
        }
    }
    band_ = std::max(0.0f, kCanvasSize.y - bottom);
    return band_;
}

bool UiSystem::inCanvas(const Button& b, const Canvas& c) const {
    // Goes on past nested canvases, so a button in a canvas nested inside `c` belongs to `c` too.
    for (const Entity* x = &b.entity(); x; x = x->parent())
        if (x == &c.entity()) return true;
    return false;
}

const Canvas* UiSystem::navigationCanvas() const {
    const Canvas* best = nullptr;
    for (const auto& r : canvases_) {
        const Canvas* c = r.get();
        if (!c || !c->navigable || !c->entity().activeInHierarchy() || c->entity().pendingDestroy()) continue;
        // Among canvases of equal order the one with the higher serial wins. This test comes
        // before the button search, which walks parents for each button and is needed only for a
        // canvas that could win.
        if (best && (c->order < best->order || (c->order == best->order && c->entity().serial() < best->entity().serial())))
            continue;
        const bool hasButton = std::any_of(buttons_.begin(), buttons_.end(), [&](const Ref<Button>& b) {
            return b && b->pressable() && inCanvas(*b, *c);
        });
        if (hasButton) best = c;
    }
    return best;
}

void UiSystem::ensureSelection(const Canvas* nav) {
    if (!nav) {
        selected_.reset();
        selectionCanvas_.reset();
        return;
    }
    Button* cur = selected_.get();
    // A selection that still works survives a change of canvas, for instance when the new one in
    // charge also contains the button.
    if (cur && cur->pressable() && inCanvas(*cur, *nav)) {
        selectionCanvas_.reset(nav);
        return;
    }
    // A canvas coming into charge starts at its first selected button, else its first in document order.
    Button* pick = nav->firstSelected.get();
    // The canvas in charge has at least one pressable button, so this search finds one even when
    // firstSelected is unset, disabled or in another canvas.
    if (!pick || !pick->pressable() || !inCanvas(*pick, *nav)) {
        pick = nullptr;
        for (const auto& r : buttons_) {
            Button* b = r.get();
            if (b && b->pressable() && inCanvas(*b, *nav) && (!pick || b->entity().serial() < pick->entity().serial()))
                pick = b;
        }
    }
    selected_.reset(pick);
    selectionCanvas_.reset(nav);
}

// Navigation never moves to a button wholly off the canvas (a page slid away).
// One scrolled out of a list's view stays reachable: the list scrolls to it.
bool UiSystem::onScreen(const Entity& e, const UiPlacement& p) const {
    // Without a canvas there are no canvas bounds to test against, so the element counts as
    // reachable.
    if (!p.canvas) return true;
    for (const Entity* x = e.parent(); x; x = x->parent())
        if (x->get<ScrollView>()) return true;
    const Vec2 lo = p.min(), hi = lo + p.extent();
    return hi.x > 0 && hi.y > 0 && lo.x < kCanvasSize.x && lo.y < kCanvasSize.y;
}

void UiSystem::navigate(const Canvas& nav, Vec2 dir) {
    Button* cur = selected_.get();
    if (!cur) return;
    const Vec2 from = placeUi(cur->entity()).centre();
    Button* best = nullptr;
    float bestScore = 0;
    for (const auto& r : buttons_) {
        Button* b = r.get();
        if (!b || b == cur || !b->pressable() || !inCanvas(*b, nav)) continue;
        const UiPlacement place = placeUi(b->entity());
        if (!onScreen(b->entity(), place)) continue;
        const Vec2 d = place.centre() - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Must lie more than half a unit ahead, so a button level with the current one is not a
        // target.
        if (along <= 0.5f) continue;  // only what lies ahead
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Going right, a button 200 straight ahead scores 200, while one 100 ahead and 80 aside
        // scores 100 + 160 = 260 and loses.
        const float score = along + 2 * across;  // prefer the nearest in line over a nearer one off to the side
        if (!best || score < bestScore || (score == bestScore && b->entity().serial() < best->entity().serial())) {
            best = b;
            bestScore = score;
        }
    }
    // There is no wrapping: with nothing ahead the selection stays where it is.
    if (best) selected_.reset(best);
}

// ---- input ------------------------------------------------------------------

bool UiSystem::down(ControlId id) const {
    const Devices& dev = game_.devices();
    return dev.pressed(id) && !dev.consumed(id);
}

bool UiSystem::edge(ControlId id) const {
    // Valid only for submit, back and pause controls, the ones wasPressed_ records; another
    // control would look newly pressed on every frame it is down.
    return down(id) && std::find(wasPressed_.begin(), wasPressed_.end(), id) == wasPressed_.end();
}

void UiSystem::handleNavigation(const Canvas* nav) {
    const Devices& dev = game_.devices();
    // Unscaled time lets a menu be navigated while game time is slowed or stopped.
    const double now = game_.time().unscaledTime;
    for (int i = 0; i < 4; ++i) {
        const DirectionControls& d = directions_[i];
        const float sign = kDirections[i].dir.x + kDirections[i].dir.y;
        // The sign folds both halves of an axis into a positive value: -0.8 on the y axis reads as
        // 0.8 for down and -0.8 for up.
        const float stick = dev.consumed(d.stick) ? 0 : dev.value(d.stick) * sign;
        const bool held = down(d.key) || down(d.dpad) || stick > kStickThreshold;
        if (!held) continue;
        bool move = false;
        // A direction first held at 1.00 moves at once, then at about 1.45 and 1.57, each on the
        // first frame that reaches the time. The small tolerance absorbs rounding, so a frame
        // landing on the moment is not missed.
        if (!wasHeld_[i]) {
            move = true;
            repeatAt_[i] = now + kRepeatDelay;
        } else if (now >= repeatAt_[i] - 1e-9) {
            move = true;
            repeatAt_[i] = now + kRepeatEvery;
        }
        // The timing runs on without a canvas in charge, so a direction held while a menu opens
        // waits for its next repeat instead of moving at once.
        if (move && nav) navigate(*nav, kDirections[i].dir);
    }
}

void UiSystem::handleSubmit(const Canvas* nav) {
    std::vector<ControlId> pressedNow;
    for (ControlId id : submit_)
        if (edge(id)) pressedNow.push_back(id);
    // With no canvas in charge or nothing selected the press is not consumed, so play still sees
    // it.
    if (pressedNow.empty() || !nav || !selected_) return;
    // Taken by the UI: play does not see this press (no jump from the menu's south button).
    for (ControlId id : pressedNow) game_.devices().consume(id);
    press(*selected_, frameStart());
}

const std::vector<ControlId>& UiSystem::pauseControls() {
    const PlayerBindings* bindings = game_.system<PlayerBindings>();
    const uint64_t version = bindings ? bindings->version() : 0;
    // The list is rebuilt when the bindings' version changes, which also refills the vector behind
    // the returned reference; don't keep that reference across a rebind.
    if (pause_.empty() || version != pauseVersion_) {
        pauseVersion_ = version;
        pause_.clear();
        for (const std::string& p : bindings ? bindings->controlsFor("pause") : std::vector<std::string>{"<Keyboard>/escape"})
            pause_.push_back(game_.devices().id(p));
    }
    return pause_;
}

Button* UiSystem::shortcutTarget(const Canvas* nav, bool back, bool pause, bool resume) const {
    Button* best = nullptr;
    int bestOrder = 0;
    for (const auto& r : buttons_) {
        Button* b = r.get();
        if (!b || !b->pressable()) continue;
        const Button::Shortcut s = b->shortcut;
        const bool wanted = (back && s == Button::Shortcut::Back) || (pause && s == Button::Shortcut::Pause) ||
                            (resume && s == Button::Shortcut::Resume);
        // A null `nav` means no canvas is in charge, so buttons everywhere are candidates.
        if (!wanted || (nav && !inCanvas(*b, *nav))) continue;
        const Canvas* c = canvasOf(b->entity());
        // A button outside any canvas ranks as order 0. Equal orders go to the lower serial,
        // unlike buttonAt, where the higher one wins.
        const int order = c ? c->order : 0;
        if (!best || order > bestOrder || (order == bestOrder && b->entity().serial() < best->entity().serial())) {
            best = b;
            bestOrder = order;
        }
    }
    return best;
}

void UiSystem::handleShortcuts(const Canvas* nav) {
    std::vector<ControlId> backNow, pauseNow;
    for (ControlId id : back_)
        if (edge(id)) backNow.push_back(id);
    for (ControlId id : pauseControls())
        if (edge(id)) pauseNow.push_back(id);
    if (backNow.empty() && pauseNow.empty()) return;
    // Either kind of key may also press a Resume button. A control can be in both lists, as Escape
    // is without player bindings, and then all three shortcuts are candidates.
    Button* b = shortcutTarget(nav, !backNow.empty(), !pauseNow.empty(), true);
    // With no matching button the keys stay unconsumed and go on to play.
    if (!b) return;
    for (const auto* taken : {&backNow, &pauseNow})
        for (ControlId id : *taken) game_.devices().consume(id);
    press(*b, -1);  // the keys are recorded as they are
}

// With a canvas in charge only its own buttons are searched, so an open menu without a Pause
// shortcut is left as it is.
void UiSystem::suspending(Game&) {
    // A scene that has not run a frame has nothing under way, and its start hooks would hide
    // the pause menu again over a stopped game.
    if (sceneStarting_) return;
    // Only a pause: coming back to a pause menu must not resume it.
    if (Button* b = shortcutTarget(navigationCanvas(), false, true, false)) press(*b, game_.time().unscaledTime);
}

void UiSystem::sceneLoaded(Game&) { sceneStarting_ = true; }

Button* UiSystem::buttonAt(Vec2 p, const Canvas* nav) const {
    Button* best = nullptr;
    int bestOrder = 0;
    for (const auto& r : buttons_) {
        Button* b = r.get();
        // Buttons that can't be pressed are still returned, so a disabled one on top shields those
        // beneath it; handlePointer then holds nothing.
        if (!b || !b->entity().activeInHierarchy()) continue;
        if (nav && !inCanvas(*b, *nav)) {
            const Canvas* c = canvasOf(b->entity());
            if (!c || c->order <= nav->order) continue;  // under the canvas in charge
        }
        if (!hits(*b, p)) continue;
        const int order = placeUi(b->entity()).drawOrder(1);
        // On equal draw order the button with the higher serial takes the press.
        if (!best || order > bestOrder || (order == bestOrder && b->entity().serial() > best->entity().serial())) {
            best = b;
            bestOrder = order;
        }
    }
    return best;
}

ScrollView* UiSystem::scrollAt(Vec2 p) const {
    ScrollView* best = nullptr;
    int bestOrder = 0;
    for (const auto& r : scrolls_) {
        ScrollView* s = r.get();
        if (!s || !s->entity().activeInHierarchy()) continue;
        const Entity* view = s->viewportEntity();
        if (!view) continue;
        const UiPlacement pl = placeUi(*view);
        if (!pl.canvas || !pl.contains(p)) continue;
        const int order = pl.drawOrder(0);
        // An inner scroll view is deeper than the one around it and so draws later and wins; on a
        // tie the one registered last does.
        if (!best || order >= bestOrder) {
            best = s;
            bestOrder = order;
        }
    }
    return best;
}

void UiSystem::handlePointer(const Canvas* nav) {
    const Devices& dev = game_.devices();
    const Vec2 p{dev.value(pointerX_), dev.value(pointerY_)};
    const bool down = dev.pressed(pointerPress_);
    const bool wasDown = pointerWasDown_;
    pointerWasDown_ = down;
    if (down && !wasDown) {
        held_.reset();
        dragging_.reset();
        pressAt_ = lastPointer_ = p;
        // A press that closed an ad card goes no further.
        const Ads* ads = game_.system<Ads>();
        // Remembered for the whole press: later movement drags nothing, and as held_ is empty the
        // release clicks nothing.
        pressTaken_ = ads && ads->tookPointer(game_.time().frameCount);
        if (pressTaken_) return;
        Button* b = buttonAt(p, nav);
        held_.reset(b && b->pressable() ? b : nullptr);
    } else if (down && wasDown) {
        if (pressTaken_) return;
        // The view is looked up where the press began, even if the pointer has since left it. With
        // no view there, held_ is kept and a release over the button still clicks, however far the
        // pointer went.
        if (!dragging_ && (p - pressAt_).length() > kDragThreshold) {
            if (ScrollView* s = scrollAt(pressAt_)) {
                dragging_.reset(s);
                held_.reset();
            }
        }
        // Only the step since the last frame is applied: a pointer 10 units away, then 30, crosses
        // the threshold and drags by 20, so the view does not jump by the whole distance.
        if (ScrollView* s = dragging_.get()) s->dragBy(p - lastPointer_);
        lastPointer_ = p;
    } else if (!down && wasDown) {
        // Copied and cleared before the click, so handlers run with no button held and no drag
        // under way.
        Ref<Button> b = held_;
        held_.reset();
        dragging_.reset();
        if (b && b->pressable() && hits(*b, p)) {
            // Asked again because a submit or shortcut earlier in this frame may have opened or
            // closed a canvas. A click on a canvas outside the one in charge leaves the selection
            // alone.
            const Canvas* now = navigationCanvas();
            if (now && inCanvas(*b, *now)) select(b.get());
            press(*b, frameStart());
        }
    }
}

void UiSystem::beginFrame(Game&) {
    prune(canvases_);
    prune(buttons_);
    prune(scrolls_);
    const Canvas* nav = navigationCanvas();
    if (nav != selectionCanvas_.get() || !selected_ || !selected_->pressable()) ensureSelection(nav);
    const PlayerBindings* bindings = game_.system<PlayerBindings>();
    // Only keys are held back while a binding is being captured; the pointer goes on working.
    if (!bindings || !bindings->capturing()) {
        handleNavigation(nav);
        handleSubmit(nav);
        handleShortcuts(nav);
    }
    handlePointer(nav);

    // Saved from the raw state, consumed or not and also during a capture. A key still down when
    // its consumption or the capture ends is therefore not taken for a new press.
    wasPressed_.clear();
    const Devices& dev = game_.devices();
    // pauseControls() is asked after the handlers, so if a click changed the bindings, the new
    // pause controls are the ones saved.
    const std::vector<ControlId>* lists[] = {&submit_, &back_, &pauseControls()};
    for (const std::vector<ControlId>* ids : lists)
        for (ControlId id : *ids)
            if (dev.pressed(id)) wasPressed_.push_back(id);
    for (int i = 0; i < 4; ++i) {
        const DirectionControls& d = directions_[i];
        const float sign = kDirections[i].dir.x + kDirections[i].dir.y;
        wasHeld_[i] = dev.pressed(d.key) || dev.pressed(d.dpad) || dev.value(d.stick) * sign > kStickThreshold;
    }
}

void UiSystem::lateUpdate(Game&) {
    sceneStarting_ = false;  // its start hooks have run
    const double now = game_.time().unscaledTime;
    // A copy: nothing a tween does adds tweens, but stay safe if that changes.
    std::vector<Ref<UiTween>> running = tweens_;
    for (auto& r : running)
        if (UiTween* t = r.get()) t->advance(now);
    // Finished tweens leave the list here and must go through addTween again to run once more.
    std::erase_if(tweens_, [](const Ref<UiTween>& r) { return !r || !r->running(); });
    prune(scrolls_);
    for (auto& r : scrolls_)
        if (ScrollView* s = r.get(); s && s->entity().activeInHierarchy()) s->apply();
}

void UiSystem::sceneUnloading(Game&) {
    // Keeps a press begun in the old scene from clicking or dragging in the next. pointerWasDown_
    // stays set, so a finger still down does not count as a new press there.
    held_.reset();
    dragging_.reset();
}

// ---- recording --------------------------------------------------------------

// Replays apply events before a frame: this frame began at now - dt.
double UiSystem::frameStart() const {
    const GameTime& t = game_.time();
    return t.unscaledTime - t.unscaledDeltaTime;
}

void UiSystem::press(Button& b, double recordAt) {
    // The listener is told before click(), whose handlers may change the button, and only if the
    // button is pressable. A negative time skips it.
    if (clickListener_ && b.pressable() && recordAt >= 0) clickListener_(b.entity().id(), recordAt);
    b.click();
}

bool UiSystem::recordControl(const std::string& path, float value) {
    // Returning false leaves the event out of the recording.
    if (isPointerPath(path)) return false;
    // A key the player bindings listen for is theirs, Enter too: a replay must press it.
    if (const PlayerBindings* b = game_.system<PlayerBindings>(); b && b->capturing()) return true;
    const auto& submit = submitPaths();
    if (std::find(submit.begin(), submit.end(), path) == submit.end()) return true;
    if (value > 0.5f) {
        // The coming frame's Submit goes to the UI exactly when a navigable canvas is in charge.
        const ControlId id = game_.devices().find(path);
        // A submit control already down at the last frame is no new press for the UI, so it is not
        // claimed here.
        if (std::find(wasPressed_.begin(), wasPressed_.end(), id) == wasPressed_.end() && navigationCanvas()) {
            unrecorded_.insert(path);
            return false;
        }
        // Further values of a press that was left out are left out as well.
        return !unrecorded_.count(path);
    }
    // The release of an omitted press is omitted too, and forgetting the path readies it for the
    // next one. Enter in a menu drops both its 1 and its 0; pressed later with no canvas in
    // charge, both are recorded.
    if (value == 0 && unrecorded_.erase(path)) return false;
    return true;
}

// ---- access -----------------------------------------------------------------

UiSystem& uiSystem(Game& game) {
    if (UiSystem* u = game.system<UiSystem>()) return *u;
    return game.addSystem(std::make_unique<UiSystem>(game));
}

}  // namespace rs
