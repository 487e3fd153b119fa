#pragma once
// A piece of an entity: a transform, a body, a sprite, a behaviour...
// Platform components use the on* hooks below to join and leave their systems;
// game behaviours use the hooks of Behaviour instead.

#include <string>

#include "platform/core/Object.h"

namespace rs {

class Behaviour;
class Entity;
class Game;
class Reflect;
struct TypeInfo;

class Component : public Object {
public:
    Entity& entity() const { return *entity_; }
    Game& game() const;
    const TypeInfo* typeInfo() const { return type_; }
    const std::string& typeName() const;

    // Lists the fields a document may set and the operations callable by name.
    virtual void reflect(Reflect&) {}
    // This component as a behaviour, or null: cheaper than a dynamic_cast on paths
    // that every spawn and activation walks.
    virtual Behaviour* asBehaviour() { return nullptr; }

    // Platform hooks, in this order over a component's life.
    virtual void onBuilt() {}       // fields bound and references resolved
    virtual void onActivated() {}   // the entity became active in the hierarchy
    virtual void onDeactivated() {}
    virtual void onDestroyed() {}   // just before deletion (always after onDeactivated when it was active)

private:
    friend class Entity;
    friend class Registry;
    Entity* entity_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

}  // namespace rs
