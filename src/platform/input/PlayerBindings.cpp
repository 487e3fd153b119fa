#include "platform/input/PlayerBindings.h"

#include <cmath>

#include "platform/core/Game.h"
#include "platform/input/BindableControls.h"
#include "platform/input/ControlPaths.h"
#include "platform/input/InputSystem.h"
#include "platform/store/ProgressStore.h"

namespace rs {

namespace {

constexpr float kPressPoint = 0.5f;

// The sizes are compared first because the subtraction is unsigned and would wrap round for a
// string shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A press that means the player is using the pointer, not choosing a key.
bool pointerPress(const std::string& p) {
    // rfind with position 0 can match only at the start, so it serves as a prefix test.
    return p == "<Pointer>/press" || (p.rfind("<Touch>/", 0) == 0 && endsWith(p, "/press"));
}

}  // namespace

// Once in table_.fixed, a slot's document control is refused to other commands by clash() and
// listed for its own command by controlsFor().
PlayerBindings::PlayerBindings(Game& game, PlayerControlsTable table) : game_(game), table_(std::move(table)) {
    // The document's controls a slot stands for always act as themselves.
    for (const BindingSlot& s : table_.slots)
        if (!s.standsFor.empty()) table_.fixed.push_back({s.standsFor, s.command, ""});
}

// Null for an unknown id; the messages built here then show the bare id instead of the command's
// wording.
const PlayerCommand* PlayerBindings::command(const std::string& id) const {
    for (const PlayerCommand& c : table_.commands)
        if (c.id == id) return &c;
    return nullptr;
}

int PlayerBindings::slotIndex(const std::string& key) const {
    for (size_t i = 0; i < table_.slots.size(); ++i)
        if (table_.slots[i].key == key) return int(i);
    return -1;
}

std::string PlayerBindings::keyOrButton(size_t slot) const {
    return table_.slots[slot].device == "<Keyboard>" ? "key" : "button";
}

// How to leave without choosing: a gamepad in hand may have no Escape within reach.
std::string PlayerBindings::howToCancel(size_t slot) const {
    return table_.slots[slot].device == "<Keyboard>" ? " (Escape cancels)" : " (or wait to cancel)";
}

// ---- what each slot holds ---------------------------------------------------------------

std::string PlayerBindings::stored(size_t slot) const {
    const BindingSlot& s = table_.slots[slot];
    const int32_t code = game_.store().get(s.key);
    if (code == 0) return s.defaultControl;
    // A number that names a real control still falls back to the default when it belongs to the
    // other device, such as a gamepad button stored under a keyboard slot.
    const std::string path = bindableControl(code);
    if (!path.empty() && controlLayout(path) == s.device) return path;
    // The note holds both key and number, so the same bad value warns once while a different bad
    // number under that key warns again.
    const std::string note = s.key + "=" + std::to_string(code);
    if (reported_.insert(note).second)
        game_.log().warn("progress store: \"" + s.key + "\" holds " + std::to_string(code) + ", which is no " +
                         (s.device == "<Keyboard>" ? "keyboard key" : "gamepad control") + "; " + controlName(s.defaultControl) +
                         " is used instead");
    return s.defaultControl;
}

// The result has one entry per slot, in slot order. The reference points into the cache, whose
// strings are replaced when the numbers change, so don't keep it across a store write.
const std::vector<std::string>& PlayerBindings::resolve() const {
    // Worked out again only when the store's numbers change (a choice, a reset, a wiped store).
    if (game_.store().revision() == storeRevision_ && resolved_.size() == table_.slots.size()) return resolved_;
    storeRevision_ = game_.store().revision();
    std::vector<int32_t> codes;
    codes.reserve(table_.slots.size());
    for (const BindingSlot& s : table_.slots) codes.push_back(game_.store().get(s.key));
    // A new store revision with the same numbers for these slots keeps the old answer and its
    // version, so readers that cache by version() need not start over.
    if (codes == resolvedCodes_ && resolved_.size() == table_.slots.size()) return resolved_;
    resolvedCodes_ = std::move(codes);
    std::vector<std::string> held(table_.slots.size());
    for (size_t i = 0; i < held.size(); ++i) {
        std::string path = stored(i);
        // Judged against the slots before it only: of two stored clashing choices the first stands.
        std::vector<std::string> earlier(held.begin(), held.begin() + long(i));
        // Defaults are judged as well: if slot 0 stores D and slot 1 is on its default D, slot 1
        // ends up empty. The empty string keeps its place so that indexes still match the slots.
        const std::string why = clash(i, path, earlier);
        if (!why.empty()) {
            const std::string note = table_.slots[i].key + ":" + path;
            if (reported_.insert(note).second)
                game_.log().warn("progress store: \"" + table_.slots[i].key + "\" chooses " + controlName(path) + ", but " + why +
                                 "; the slot is left empty");
            path.clear();
        }
        held[i] = path;
    }
    resolved_ = std::move(held);
    ++resolvedVersion_;
    return resolved_;
}

std::string PlayerBindings::control(size_t slot) const {
    if (slot >= table_.slots.size()) return {};
    return resolve()[slot];
}

// Fixed controls come first, then the slots' in slot order. A slot that holds the very control it
// stands for makes that path appear twice.
std::vector<std::string> PlayerBindings::controlsFor(const std::string& id) const {
    std::vector<std::string> out;
    for (const FixedControl& f : table_.fixed)
        if (f.play == id) out.push_back(f.path);
    const std::vector<std::string>& held = resolve();
    for (size_t i = 0; i < held.size(); ++i)
        if (table_.slots[i].command == id && !held[i].empty()) out.push_back(held[i]);
    return out;
}

// ---- choosing -----------------------------------------------------------------------------

std::string PlayerBindings::clash(size_t slot, const std::string& path, const std::vector<std::string>& held) const {
    // `held` may be shorter than the slot list: resolve() passes just the earlier slots, refusal()
    // passes them all. Skipping the slot itself lets it be given again what it already holds.
    const BindingSlot& s = table_.slots[slot];
    const PlayerCommand* mine = command(s.command);
    auto already = [&](const std::string& use) {
        const PlayerCommand* c = command(use);
        return controlName(path) + " already " + (c ? c->does : use);
    };
    // What it does in play is the first thing to say; then what it does in the menus.
    for (const FixedControl& f : table_.fixed)
        if (f.path == path && !f.play.empty() && f.play != s.command) return already(f.play);
    for (size_t j = 0; j < held.size(); ++j)
        if (j != slot && held[j] == path) return already(table_.slots[j].command);
    // Menu uses matter only to a command that has one. With inMenus "back", a control whose menu
    // use is "submit" is refused; a command with an empty inMenus may share that control.
    if (mine && !mine->inMenus.empty())
        for (const FixedControl& f : table_.fixed)
            if (f.path == path && !f.menu.empty() && f.menu != mine->inMenus) return already(f.menu);
    return {};
}

// The range check comes first, and choose() relies on it before it indexes the slots.
std::string PlayerBindings::refusal(size_t slot, const std::string& path) const {
    if (slot >= table_.slots.size()) return "there is no such control to choose";
    const BindingSlot& s = table_.slots[slot];
    if (controlLayout(path) != s.device)
        return controlName(path) + " is not " + (s.device == "<Keyboard>" ? "a keyboard key" : "on the gamepad");
    // Code 0 means the control has no number, which leaves 0 free to mean "default" in the store.
    if (!bindableCode(path)) return controlName(path) + " cannot be chosen";
    return clash(slot, path, resolve());
}

// `why` is written on success too, as an empty string.
bool PlayerBindings::choose(size_t slot, const std::string& path, std::string* why) {
    const std::string no = refusal(slot, path);
    if (why) *why = no;
    if (!no.empty()) return false;
    const BindingSlot& s = table_.slots[slot];
    game_.store().set(s.key, path == s.defaultControl ? 0 : bindableCode(path));
    applyStandIns();
    return true;
}

// The capture is ended first because cancelCapture() writes a message of its own, which the last
// line replaces.
void PlayerBindings::resetAll() {
    cancelCapture();
    for (const BindingSlot& s : table_.slots) game_.store().set(s.key, 0);
    applyStandIns();
    message_ = "Every control is back to its default";
}

// ---- listening for a press ------------------------------------------------------------------

std::set<std::string> PlayerBindings::pressedNow() const {
    std::set<std::string> out;
    for (const auto& [path, value] : game_.devices().all()) {
        const std::string layout = controlLayout(path);
        if (layout != "<Keyboard>" && layout != "<Gamepad>") {
            if (pointerPress(path) && value > kPressPoint) out.insert(path);
            continue;
        }
        // A stick's axis (as a replay sets "<Gamepad>/leftStick/x") is pressed as one of its directions.
        if (endsWith(path, "Stick/x") || endsWith(path, "Stick/y")) {
            // With "<Gamepad>/leftStick/x" at -0.8, the "/x" is cut off and "/left" added, giving
            // "<Gamepad>/leftStick/left". At exactly 0.5 nothing is pressed.
            if (std::fabs(value) > kPressPoint)
                out.insert(path.substr(0, path.size() - 2) +
                           (path.back() == 'x' ? (value < 0 ? "/left" : "/right") : (value < 0 ? "/down" : "/up")));
        } else if (value > kPressPoint) {
            out.insert(path);
        }
    }
    return out;
}

// Calling this while already listening moves the capture to the new slot and restarts the time; a
// slot out of range changes nothing.
void PlayerBindings::beginCapture(size_t slot) {
    if (slot >= table_.slots.size()) return;
    capture_ = int(slot);
    captureUntil_ = game_.time().unscaledTime + kCaptureSeconds;
    heldBefore_ = pressedNow();  // only a press from now on counts (not the Enter that asked)
    const PlayerCommand* c = command(table_.slots[slot].command);
    message_ = "Press a " + keyOrButton(slot) + " for " + (c ? c->label : table_.slots[slot].command) + howToCancel(slot);
}

// Does nothing when not listening, so the message about the last choice survives.
void PlayerBindings::cancelCapture() {
    if (capture_ < 0) return;
    const size_t slot = size_t(capture_);
    capture_ = -1;
    const PlayerCommand* c = command(table_.slots[slot].command);
    const std::string now = control(slot);
    message_ = (c ? c->label : table_.slots[slot].command) + " keeps " + (now.empty() ? "no " + keyOrButton(slot) : controlName(now));
}

// Neither the UI nor play acts on the press that was taken, until it is let go.
void PlayerBindings::take(const std::string& path) {
    Devices& dev = game_.devices();
    dev.consume(path);
    // The axis is consumed along with the direction, or a binding that reads the whole axis would
    // still see the push.
    if (const std::string axis = directionAxis(path); !axis.empty()) dev.consume(axis);
}

void PlayerBindings::beginFrame(Game& game) {
    applyStandIns();
    if (capture_ < 0) return;
    const std::set<std::string> down = pressedNow();
    // Presses come in path order, so of two new ones in a frame the first acceptable one is chosen
    // and the check below ends the loop.
    for (const std::string& p : down) {
        if (capture_ < 0) break;
        if (heldBefore_.count(p) || game.devices().consumed(p)) continue;
        if (pointerPress(p)) {  // the UI takes the press: the player reached for another button
            cancelCapture();
            break;
        }
        // Taken before it is judged, so a press that cancels, is refused or comes from the wrong
        // device is consumed as well.
        take(p);
        if (p == "<Keyboard>/escape") {
            cancelCapture();
            break;
        }
        const size_t slot = size_t(capture_);
        const BindingSlot& s = table_.slots[slot];
        const PlayerCommand* c = command(s.command);
        const std::string label = c ? c->label : s.command;
        if (controlLayout(p) != s.device) {
            message_ = "Press a " + keyOrButton(slot) + (s.device == "<Keyboard>" ? " on the keyboard" : " on the gamepad") + " for " +
                       label + howToCancel(slot);
            // A press on the wrong device leaves the deadline alone, while a refused one further
            // down restarts the full wait.
            continue;
        }
        std::string why;
        if (choose(slot, p, &why)) {
            capture_ = -1;
            message_ = label + ": " + controlName(p);
        } else {
            message_ = why + ": press another " + keyOrButton(slot);
            captureUntil_ = game.time().unscaledTime + kCaptureSeconds;
        }
    }
    // A key still held is not judged again next frame, but once released it drops out of the set
    // and its next press counts.
    heldBefore_ = down;
    // The small slack lets a frame time that rounding left just short of the deadline still end
    // the capture.
    if (capture_ >= 0 && game.time().unscaledTime >= captureUntil_ - 1e-9) cancelCapture();
}

// Each chosen control that differs from what its slot stands for is a virtual control of the input system.
void PlayerBindings::applyStandIns() {
    InputSystem* input = game_.system<InputSystem>();
    if (!input) return;
    const std::vector<std::string>& held = resolve();
    if (appliedVersion_ == resolvedVersion_) return;
    appliedVersion_ = resolvedVersion_;
    std::map<std::string, std::string> wanted;
    for (size_t i = 0; i < held.size(); ++i) {
        const BindingSlot& s = table_.slots[i];
        // Keyed by the chosen control: A held by a slot that stands for the left arrow gives
        // "<Keyboard>/a" -> "<Keyboard>/leftArrow".
        if (!held[i].empty() && !s.standsFor.empty() && held[i] != s.standsFor) wanted[held[i]] = s.standsFor;
    }
    if (wanted == standIns_) return;
    // Old names go before new ones are set; the other way round, a key moved from one slot to
    // another would be erased again. Virtual controls that were not set from here, such as the
    // on-screen buttons, stay.
    for (const auto& [name, target] : standIns_) input->clearVirtualControl(name);
    for (const auto& [name, target] : wanted) input->setVirtualControl(name, target);
    standIns_ = std::move(wanted);
}

}  // namespace rs
