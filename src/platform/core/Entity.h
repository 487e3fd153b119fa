#pragma once
// A scene object: id, tag, layer, active flag, a transform and components.
// Entities are created by the scene builder or by spawning, and destroyed at
// the end of the frame in which destruction was asked for.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace rs {

class Behaviour;

class Entity : public Object {
public:
    Entity(Game& game, std::string id);
    ~Entity() override;

    const std::string& id() const { return id_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Immediate: creation and enable hooks of what wakes up run inside this call.
    void setActive(bool active);

    // Survives scene loads (only meaningful on a root entity).
    bool persistent() const { return persistent_; }
    void setPersistent(bool p) { persistent_ = p; }

    bool pendingDestroy() const { return pendingDestroy_; }
    // Live and not queued for destruction: what lookups and contacts accept.
    bool usable() const { return !pendingDestroy_; }

    Game& game() const { return *game_; }
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Entity* parent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // Removed components are skipped here at once, though `components()` keeps
    // them (ended) until the end of the frame.
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (T* t = as<T>(c.get()); t && c->lifetime().alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = as<T>(c.get()); t && c->lifetime().alive()) out.push_back(t);
        return out;
    }
    // `c` as a T, or null. A final class is told by its type alone: the game is one
    // program, so each type has one name string, and no dynamic_cast walk is needed.
    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c).name() == typeid(T).name() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    // Adds a component before the entity is live (builder, tests).
    Component& add(std::unique_ptr<Component> c, const TypeInfo* type = nullptr);
    template <class T, class... A>
    T& add(A&&... args) {
        return static_cast<T&>(add(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Takes a component off, live or not: its hooks end at once (disable,
    // deactivation, destruction), its sequences stop and every Ref to it reads
    // empty; the object itself goes at the end of the frame, so a hook that
    // removes its own component returns safely. The transform stays.
    bool remove(Component& c);
    // Positions among the components not removed (the transform is 0): what a copy keeps.
    int componentIndex(const Component* c) const;
    Component* componentAt(int index) const;

    // Contact delivery (called by physics after a step).
    enum class Contact { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    void deliverContact(Contact kind, Entity& other);

    // Serial number in creation order; gives lookups and hooks a stable order.
    uint64_t serial() const { return serial_; }

private:
    friend class Scene;
    friend class Game;
    void refreshActivity(bool parentActive);
    void markDestroyed();
    void purgeRemoved();  // deletes the components taken off

    Game* game_;
    std::string id_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // hooks have begun (the builder flips this once everything is bound)
    bool persistent_ = false;
    bool pendingDestroy_ = false;
    uint64_t serial_ = 0;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
};

}  // namespace rs
