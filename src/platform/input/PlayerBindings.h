#pragma once
// The player's own controls, beside the game's input actions (whose document
// stays as it is): for each command ("rollleft", "jump", "pause") and each kind
// of device, one control of the player's choosing. Choices live in the progress
// store as control numbers (BindableControls.h), one key per slot; 0, what a
// key never written reads, is the slot's default.
//
// A chosen control acts as the document's control its slot stands for (A as
// the left arrow) through the input system's virtual controls, so the actions
// and everything reading them are untouched. A command without a document
// control (pause) is read by name: controlsFor("pause").
//
// Some controls always do what they do: the document's arrows, d-pad, Space
// and south button, Escape, and the menus' own controls. A control that would
// do two things where a command acts (in play; pause also in menus, where it
// goes back) is refused with the reason; so is a clash the store holds.
//
// Choosing by pressing: beginCapture(slot) takes the next control pressed on
// the slot's device. Escape, a pointer or touch press, or five seconds without
// a press cancel it. What it takes is consumed, so neither the UI nor play acts
// on that press, and the UI leaves every key alone while it listens.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/System.h"

namespace rs {

class Game;

struct PlayerCommand {
    std::string id;       // "rollleft"
    std::string label;    // "Roll left"
    std::string does;     // "rolls left", as in "D already rolls left"
    std::string inMenus;  // the menu use it also has ("back" for pause); empty: none
};

// A control that always does something: `play` a command id, `menu` a menu use
// ("navigate", "submit", "back"); empty where it does nothing.
struct FixedControl {
    std::string path, play, menu;
};

struct BindingSlot {
    std::string key;             // progress-store key of the choice
    std::string command;         // a command id
    std::string device;          // "<Keyboard>" or "<Gamepad>": what it takes
    std::string defaultControl;  // "<Keyboard>/a"
    std::string standsFor;       // the document's control it acts as; empty: read by name
};

struct PlayerControlsTable {
    std::vector<PlayerCommand> commands;  // with the menu uses, for their wording
    std::vector<BindingSlot> slots;
    std::vector<FixedControl> fixed;      // beyond the slots' `standsFor`, which always act too
};

class PlayerBindings final : public System {
public:
    PlayerBindings(Game& game, PlayerControlsTable table);

    const PlayerControlsTable& table() const { return table_; }
    const PlayerCommand* command(const std::string& id) const;
    int slotIndex(const std::string& key) const;  // -1 when no slot has that key

    // What the slot holds now: the store's choice, else its default; empty when
    // the store's choice clashes with a slot before it.
    std::string control(size_t slot) const;
    // Every control that gives the command now (Escape and the pause slots' for "pause").
    std::vector<std::string> controlsFor(const std::string& command) const;
    // Moves whenever what a slot holds may have changed: a reader of controlsFor keeps its answer until then.
    uint64_t version() const {
        resolve();
        return resolvedVersion_;
    }
    // Why `path` cannot go to the slot ("D already rolls right"); empty when it can.
    std::string refusal(size_t slot, const std::string& path) const;
    // Keeps `path` for the slot; false (with the reason) when it is refused.
    bool choose(size_t slot, const std::string& path, std::string* why = nullptr);
    void resetAll();

    void beginCapture(size_t slot);
    void cancelCapture();
    bool capturing() const { return capture_ >= 0; }
    int captureSlot() const { return capture_; }
    // One line for the player about the last choice ("Jump: W").
    const std::string& message() const { return message_; }
    void clearMessage() { message_.clear(); }

    void beginFrame(Game&) override;

    static constexpr double kCaptureSeconds = 5;

private:
    // What every slot holds now (bad store values reported once each).
    const std::vector<std::string>& resolve() const;
    std::string stored(size_t slot) const;
    std::string clash(size_t slot, const std::string& path, const std::vector<std::string>& held) const;
    std::set<std::string> pressedNow() const;
    void applyStandIns();
    void take(const std::string& path);
    std::string keyOrButton(size_t slot) const;  // what the slot takes, in a word
    std::string howToCancel(size_t slot) const;

    Game& game_;
    PlayerControlsTable table_;
    std::map<std::string, std::string> standIns_;  // what the input system has from us
    mutable std::set<std::string> reported_;       // bad store values already told of
    mutable std::vector<int32_t> resolvedCodes_;    // the store's numbers `resolved_` was worked out from
    mutable uint64_t storeRevision_ = 0;             // the store's revision when they were read
    mutable std::vector<std::string> resolved_;
    mutable uint64_t resolvedVersion_ = 0;  // counts the times `resolved_` was worked out
    uint64_t appliedVersion_ = 0;           // the one the input system has
    int capture_ = -1;
    double captureUntil_ = 0;
    std::set<std::string> heldBefore_;
    std::string message_;
};

}  // namespace rs
