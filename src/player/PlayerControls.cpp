/*
 * Builds the table of commands, rebindable slots and fixed controls, and returns it by value. A
 * slot refers to its command by the string id, so renaming a command means changing its keyboard
 * slot, its gamepad slot and any fixed entry that names it.
 */
#include "player/PlayerControls.h"

#include "platform/ui/UiSystem.h"
#include "play/Keys.h"

rs::PlayerControlsTable playerControls() {
    rs::PlayerControlsTable t;
    t.commands = {
        {"rollleft", "Roll left", "rolls left", ""},
        {"rollright", "Roll right", "rolls right", ""},
        {"jump", "Jump", "jumps", ""},
        // In a pause menu the pause keys resume, as going back does.
        {"pause", "Pause", "pauses", "back"},
        {"navigate", "", "moves through the menus", ""},
        {"submit", "", "chooses in the menus", ""},
        {"back", "", "goes back in the menus", ""},
    };
    // Each slot stands for the control the game's document binds to its command.
    t.slots = {
        {keys::keyrollleft, "rollleft", "<Keyboard>", "<Keyboard>/a", "<Keyboard>/leftArrow"},
        {keys::keyrollright, "rollright", "<Keyboard>", "<Keyboard>/d", "<Keyboard>/rightArrow"},
        {keys::keyjump, "jump", "<Keyboard>", "<Keyboard>/space", "<Keyboard>/space"},
        {keys::keypause, "pause", "<Keyboard>", "<Keyboard>/p", ""},
        {keys::padrollleft, "rollleft", "<Gamepad>", "<Gamepad>/leftStick/left", "<Gamepad>/dpad/left"},
        {keys::padrollright, "rollright", "<Gamepad>", "<Gamepad>/leftStick/right", "<Gamepad>/dpad/right"},
        {keys::padjump, "jump", "<Gamepad>", "<Gamepad>/buttonSouth", "<Gamepad>/buttonSouth"},
        {keys::padpause, "pause", "<Gamepad>", "<Gamepad>/start", ""},
    };
    // This assignment replaces the whole list, so it has to come before the Escape entry is
    // appended.
    t.fixed = rs::UiSystem::menuControls();
    // Escape pauses through the fixed list: it has no slot, and therefore no store key here.
    t.fixed.push_back({"<Keyboard>/escape", "pause", ""});
    return t;
}
