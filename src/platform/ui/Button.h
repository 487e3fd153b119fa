#pragma once
// A pressable button. Its press calls operations by name on behaviours of
// any entity, bound in the scene document:
//   {"type": "Button", "onClick": ["#GameManger/UIManager1.pauseit"]}

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rs {

class Button : public Component {
public:
    bool interactable = true;          // the pressable flag
    std::vector<std::string> onClick;  // "#entity/Type.operation"

    void reflect(Reflect& r) override;
    // A press: does nothing while not interactable or not active.
    void click();
};

// Calls "#entity/Type.operation" (or "#entity.operation" on its first component that has one);
// logs an error naming `context` when the target or the operation does not exist.
bool callBinding(Game& game, const std::string& binding, const std::string& context);

}  // namespace rs
