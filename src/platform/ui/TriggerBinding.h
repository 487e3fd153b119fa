#pragma once
// Calls operations by name when an entity with `tag` enters (or leaves) this
// entity's trigger area, bound in the scene document:
//   {"type": "TriggerBinding", "tag": "p", "onEnter": ["#door1/opendoor.open"]}
// An empty tag answers to every entity. A disabled binding calls nothing.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflect.h"

namespace rs {

class TriggerBinding final : public Behaviour {
public:
    std::string tag;
    std::vector<Binding> onEnter;  // "#entity/Type.operation", resolved when the scene is built
    std::vector<Binding> onExit;

    void reflect(Reflect& r) override;
    void onTriggerEnter(Entity& other) override;
    void onTriggerExit(Entity& other) override;

private:
    void fire(const std::vector<Binding>& bindings, Entity& other);
};

}  // namespace rs
