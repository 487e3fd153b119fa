/*
 * Translates between control paths, numbers and display names for the controls a player may bind.
 * One static list is the single source: a control's place in it gives its number, and a map from
 * path to number is built from the list on first use. Lookups by path go through that map, lookups
 * by number index the list directly, and a display name is found by going from path to number to
 * entry. Number 0 is left free to mean "not in the list", which is why counting starts at 1.
 */
#include "platform/input/BindableControls.h"

#include <map>
#include <vector>

namespace rs {

namespace {

// Both members point at string literals in the list below, so an entry owns no memory.
struct Bindable {
    // Also the key of codes(), so it must be unique in the list and spelled exactly as callers
    // spell it.
    const char* path;
    // Display text only: no lookup here uses it as a key, so rewording it leaves the numbers
    // alone.
    const char* name;
};

// A control's number is its place in this list, from 1. Saved choices refer to
// these numbers: only ever add at the end.
const std::vector<Bindable>& bindables() {
    // Removing or inserting an entry shifts every number after it: without "<Keyboard>/a",
    // "<Keyboard>/b" would go from 2 to 1 and a saved 2 would mean C. The range notes at the row
    // ends give the numbers of the entries since the previous note.
    static const std::vector<Bindable> list{
        {"<Keyboard>/a", "A"}, {"<Keyboard>/b", "B"}, {"<Keyboard>/c", "C"}, {"<Keyboard>/d", "D"},
        {"<Keyboard>/e", "E"}, {"<Keyboard>/f", "F"}, {"<Keyboard>/g", "G"}, {"<Keyboard>/h", "H"},
        {"<Keyboard>/i", "I"}, {"<Keyboard>/j", "J"}, {"<Keyboard>/k", "K"}, {"<Keyboard>/l", "L"},
        {"<Keyboard>/m", "M"}, {"<Keyboard>/n", "N"}, {"<Keyboard>/o", "O"}, {"<Keyboard>/p", "P"},
        {"<Keyboard>/q", "Q"}, {"<Keyboard>/r", "R"}, {"<Keyboard>/s", "S"}, {"<Keyboard>/t", "T"},
        {"<Keyboard>/u", "U"}, {"<Keyboard>/v", "V"}, {"<Keyboard>/w", "W"}, {"<Keyboard>/x", "X"},
        {"<Keyboard>/y", "Y"}, {"<Keyboard>/z", "Z"},  // 1..26
        {"<Keyboard>/digit1", "1"}, {"<Keyboard>/digit2", "2"}, {"<Keyboard>/digit3", "3"},
        {"<Keyboard>/digit4", "4"}, {"<Keyboard>/digit5", "5"}, {"<Keyboard>/digit6", "6"},
        {"<Keyboard>/digit7", "7"}, {"<Keyboard>/digit8", "8"}, {"<Keyboard>/digit9", "9"},
        {"<Keyboard>/digit0", "0"},  // 27..36
        {"<Keyboard>/space", "Space"}, {"<Keyboard>/enter", "Enter"}, {"<Keyboard>/escape", "Escape"},
        {"<Keyboard>/backspace", "Backspace"}, {"<Keyboard>/tab", "Tab"},
        {"<Keyboard>/upArrow", "\u2191"}, {"<Keyboard>/downArrow", "\u2193"},
        {"<Keyboard>/leftArrow", "\u2190"}, {"<Keyboard>/rightArrow", "\u2192"},  // 37..45
        {"<Keyboard>/minus", "-"}, {"<Keyboard>/equals", "="}, {"<Keyboard>/leftBracket", "["},
        {"<Keyboard>/rightBracket", "]"}, {"<Keyboard>/backslash", "\\"}, {"<Keyboard>/semicolon", ";"},
        {"<Keyboard>/quote", "'"}, {"<Keyboard>/backquote", "`"}, {"<Keyboard>/comma", ","},
        {"<Keyboard>/period", "."}, {"<Keyboard>/slash", "/"},  // 46..56
        {"<Keyboard>/leftShift", "Left Shift"}, {"<Keyboard>/rightShift", "Right Shift"},
        {"<Keyboard>/leftCtrl", "Left Ctrl"}, {"<Keyboard>/rightCtrl", "Right Ctrl"},
        {"<Keyboard>/leftAlt", "Left Alt"}, {"<Keyboard>/rightAlt", "Right Alt"},  // 57..62
        {"<Keyboard>/insert", "Insert"}, {"<Keyboard>/delete", "Delete"}, {"<Keyboard>/home", "Home"},
        {"<Keyboard>/end", "End"}, {"<Keyboard>/pageUp", "Page Up"}, {"<Keyboard>/pageDown", "Page Down"},  // 63..68
        {"<Keyboard>/numpad0", "Num 0"}, {"<Keyboard>/numpad1", "Num 1"}, {"<Keyboard>/numpad2", "Num 2"},
        {"<Keyboard>/numpad3", "Num 3"}, {"<Keyboard>/numpad4", "Num 4"}, {"<Keyboard>/numpad5", "Num 5"},
        {"<Keyboard>/numpad6", "Num 6"}, {"<Keyboard>/numpad7", "Num 7"}, {"<Keyboard>/numpad8", "Num 8"},
        {"<Keyboard>/numpad9", "Num 9"}, {"<Keyboard>/numpadEnter", "Num Enter"},
        {"<Keyboard>/numpadPlus", "Num +"}, {"<Keyboard>/numpadMinus", "Num -"},
        {"<Keyboard>/numpadMultiply", "Num *"}, {"<Keyboard>/numpadDivide", "Num /"},
        {"<Keyboard>/numpadPeriod", "Num ."},  // 69..84
        {"<Keyboard>/f1", "F1"}, {"<Keyboard>/f2", "F2"}, {"<Keyboard>/f3", "F3"}, {"<Keyboard>/f4", "F4"},
        {"<Keyboard>/f5", "F5"}, {"<Keyboard>/f6", "F6"}, {"<Keyboard>/f7", "F7"}, {"<Keyboard>/f8", "F8"},
        {"<Keyboard>/f9", "F9"}, {"<Keyboard>/f10", "F10"}, {"<Keyboard>/f12", "F12"},  // 85..95 (F11 is the window's)
        {"<Gamepad>/buttonSouth", "A button"}, {"<Gamepad>/buttonEast", "B button"},
        {"<Gamepad>/buttonWest", "X button"}, {"<Gamepad>/buttonNorth", "Y button"},
        {"<Gamepad>/start", "Start"}, {"<Gamepad>/select", "Select"},
        {"<Gamepad>/leftShoulder", "LB"}, {"<Gamepad>/rightShoulder", "RB"},
        {"<Gamepad>/leftTrigger", "LT"}, {"<Gamepad>/rightTrigger", "RT"},
        {"<Gamepad>/leftStickPress", "Left stick press"}, {"<Gamepad>/rightStickPress", "Right stick press"},  // 96..107
        {"<Gamepad>/dpad/up", "D-pad \u2191"}, {"<Gamepad>/dpad/down", "D-pad \u2193"},
        {"<Gamepad>/dpad/left", "D-pad \u2190"}, {"<Gamepad>/dpad/right", "D-pad \u2192"},  // 108..111
        {"<Gamepad>/leftStick/up", "Left stick \u2191"}, {"<Gamepad>/leftStick/down", "Left stick \u2193"},
        {"<Gamepad>/leftStick/left", "Left stick \u2190"}, {"<Gamepad>/leftStick/right", "Left stick \u2192"},
        {"<Gamepad>/rightStick/up", "Right stick \u2191"}, {"<Gamepad>/rightStick/down", "Right stick \u2193"},
        {"<Gamepad>/rightStick/left", "Right stick \u2190"}, {"<Gamepad>/rightStick/right", "Right stick \u2192"},  // 112..119
    };
    return list;
}

// The list turned round, path to number, made once so that a lookup does not walk all 119 entries.
const std::map<std::string, int>& codes() {
    static const std::map<std::string, int> byPath = [] {
        std::map<std::string, int> m;
        // The index counts from 0 and the number from 1: "<Keyboard>/c" at index 2 gets 3,
        // "<Keyboard>/space" at index 36 gets 37. A path listed twice would end up with its later
        // number, as the assignment overwrites.
        for (size_t i = 0; i < bindables().size(); ++i) m[bindables()[i].path] = int(i) + 1;
        return m;
    }();
    return byPath;
}

}  // namespace

int bindableCode(const std::string& path) {
    auto it = codes().find(path);
    // The match is exact. "<Keyboard>/f11" is not in the list, so it gives 0.
    return it == codes().end() ? 0 : it->second;
}

std::string bindableControl(int code) {
    // Numbers 1 to 119 pass; 0 and 120 give an empty string. Testing code < 1 first keeps a
    // negative number away from the cast to size_t, which would make it huge.
    if (code < 1 || size_t(code) > bindables().size()) return {};
    return bindables()[size_t(code) - 1].path;
}

std::string controlName(const std::string& path) {
    const int code = bindableCode(path);
    // "<Keyboard>/space" has number 37, so entry 36 supplies "Space". Number 0 counts as false and
    // hands the path back.
    return code ? bindables()[size_t(code) - 1].name : path;
}

}  // namespace rs
