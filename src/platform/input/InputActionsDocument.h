#pragma once
// An input-actions document as plain definitions: what the reader checked and
// what an InputActionAsset is built from.
//
// {"name": "...",
//  "maps": [{"name": "Player", "id": "...",
//            "actions": [{"name": "Move", "type": "Value", "expectedControlType": "Axis",
//                         "initialStateCheck": true}],
//            "bindings": [{"name": "1D Axis", "path": "1DAxis", "action": "Move", "isComposite": true},
//                         {"name": "negative", "path": "<Keyboard>/leftArrow", "action": "Move",
//                          "isPartOfComposite": true}, ...]}],
//  "controlSchemes": [{"name": "Gamepad", "bindingGroup": "Gamepad",
//                      "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]}]}

#include <string>
#include <vector>

#include "platform/input/InputActions.h"

namespace rs {

struct InputActionDef {
    std::string name, id, expectedControlType, interactions, processors;
    InputActionType type = InputActionType::Value;
    bool initialStateCheck = false;
};

struct InputActionMapDef {
    std::string name, id;
    std::vector<InputActionDef> actions;
    std::vector<InputBinding> bindings;
};

struct InputActionsDocument {
    std::string name;
    std::vector<InputActionMapDef> maps;
    std::vector<InputControlScheme> controlSchemes;
};

// False with a message naming the file and the entry (map, action, binding or
// scheme) when the text is not a valid document; `out` is then left empty.
bool parseInputActions(const std::string& text, const std::string& file, InputActionsDocument& out,
                       std::string* error);
bool loadInputActions(const std::string& path, InputActionsDocument& out, std::string* error);

// The part names a composite kind accepts ("1DAxis": negative, positive); empty
// for an unknown kind.
const std::vector<std::string>& compositeParts(const std::string& kind);

}  // namespace rs
