/*
 * Turns SDL's key and controller button codes into the names that input documents use, as two
 * lookups that share no state. A key is first tried against four runs of consecutive scancodes,
 * each answered from a table by its offset, and then against a switch for the keys that form no
 * such run. Buttons go through a switch alone. Both return string literals, so a caller can keep
 * the pointer and never frees it.
 */
#include "platform/backend/SdlInternal.h"

namespace rs::sdl {

// Scancodes stand for a key's place on the keyboard, not the character it types: the key right of
// Tab gives "q" even where the layout prints another letter on it.
const char* keyName(SDL_Scancode code) {
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    // The order follows SDL's scancodes, where 0 comes after 9 and not before 1, so "digit0" has
    // to stay last; the keypad table below is laid out the same way for the same reason.
    static const char* digits[] = {"digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9", "digit0"};
    static const char* pad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5", "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
    static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return letters[code - SDL_SCANCODE_A];
    // SDL_SCANCODE_0 lies nine past SDL_SCANCODE_1, so it picks digits[9], "digit0". A table
    // shorter than its run would be read past its end.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return digits[code - SDL_SCANCODE_1];
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) return pad[code - SDL_SCANCODE_KP_1];
    // F13 and above are not part of this run: SDL numbers them elsewhere, and they end at the
    // default below.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return fkeys[code - SDL_SCANCODE_F1];
    switch (code) {
        case SDL_SCANCODE_RETURN: return "enter";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        case SDL_SCANCODE_TAB: return "tab";
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_MINUS: return "minus";
        case SDL_SCANCODE_EQUALS: return "equals";
        case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
        case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
        case SDL_SCANCODE_BACKSLASH: return "backslash";
        case SDL_SCANCODE_SEMICOLON: return "semicolon";
        case SDL_SCANCODE_APOSTROPHE: return "quote";
        case SDL_SCANCODE_GRAVE: return "backquote";
        case SDL_SCANCODE_COMMA: return "comma";
        case SDL_SCANCODE_PERIOD: return "period";
        case SDL_SCANCODE_SLASH: return "slash";
        case SDL_SCANCODE_CAPSLOCK: return "capsLock";
        case SDL_SCANCODE_PRINTSCREEN: return "printScreen";
        case SDL_SCANCODE_SCROLLLOCK: return "scrollLock";
        case SDL_SCANCODE_PAUSE: return "pause";
        case SDL_SCANCODE_INSERT: return "insert";
        case SDL_SCANCODE_HOME: return "home";
        case SDL_SCANCODE_PAGEUP: return "pageUp";
        case SDL_SCANCODE_DELETE: return "delete";
        case SDL_SCANCODE_END: return "end";
        case SDL_SCANCODE_PAGEDOWN: return "pageDown";
        case SDL_SCANCODE_RIGHT: return "rightArrow";
        case SDL_SCANCODE_LEFT: return "leftArrow";
        case SDL_SCANCODE_DOWN: return "downArrow";
        case SDL_SCANCODE_UP: return "upArrow";
        case SDL_SCANCODE_NUMLOCKCLEAR: return "numLock";
        case SDL_SCANCODE_KP_DIVIDE: return "numpadDivide";
        case SDL_SCANCODE_KP_MULTIPLY: return "numpadMultiply";
        case SDL_SCANCODE_KP_MINUS: return "numpadMinus";
        case SDL_SCANCODE_KP_PLUS: return "numpadPlus";
        case SDL_SCANCODE_KP_ENTER: return "numpadEnter";
        case SDL_SCANCODE_KP_PERIOD: return "numpadPeriod";
        case SDL_SCANCODE_KP_EQUALS: return "numpadEquals";
        case SDL_SCANCODE_APPLICATION: return "contextMenu";
        case SDL_SCANCODE_LCTRL: return "leftCtrl";
        case SDL_SCANCODE_LSHIFT: return "leftShift";
        case SDL_SCANCODE_LALT: return "leftAlt";
        case SDL_SCANCODE_LGUI: return "leftMeta";
        case SDL_SCANCODE_RCTRL: return "rightCtrl";
        case SDL_SCANCODE_RSHIFT: return "rightShift";
        case SDL_SCANCODE_RALT: return "rightAlt";
        case SDL_SCANCODE_RGUI: return "rightMeta";
        default: return "";
    }
}

// Takes an int, so the button value of an SDL event can be passed without a cast.
// SDL_CONTROLLER_BUTTON_INVALID and the guide button have no case and give the empty string.
const char* gamepadButtonPath(int button) {
    switch (button) {
        // SDL letters the face buttons as on an Xbox pad, while these paths name them by place: A
        // is the bottom one, hence south.
        case SDL_CONTROLLER_BUTTON_A: return "<Gamepad>/buttonSouth";
        case SDL_CONTROLLER_BUTTON_B: return "<Gamepad>/buttonEast";
        case SDL_CONTROLLER_BUTTON_X: return "<Gamepad>/buttonWest";
        case SDL_CONTROLLER_BUTTON_Y: return "<Gamepad>/buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK: return "<Gamepad>/select";
        case SDL_CONTROLLER_BUTTON_START: return "<Gamepad>/start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "<Gamepad>/leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "<Gamepad>/rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "<Gamepad>/leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "<Gamepad>/rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "<Gamepad>/dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "<Gamepad>/dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "<Gamepad>/dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "<Gamepad>/dpad/right";
        default: return "";
    }
}

}  // namespace rs::sdl
