#pragma once
// Base of every game behaviour. The hook names start with "on" and the helper
// names are short verbs that no behaviour uses, so behaviours are free to have
// their own `start`, `destroy`, `Tag`, `Enable`, `Disable` or `Jump`.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Sequence.h"

namespace rs {

class ProgressStore;

class Behaviour : public Component {
public:
    Behaviour* asBehaviour() final { return this; }
    // Lifecycle hooks, in the order the loop calls them.
    virtual void onCreate() {}   // the entity first became active (even if this behaviour is disabled)
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}    // once, before the first physics step or frame
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    // Contacts reach the behaviours of an active entity, enabled or not.
    virtual void onTriggerEnter(Entity&) {}
    virtual void onTriggerStay(Entity&) {}
    virtual void onTriggerExit(Entity&) {}
    virtual void onCollisionEnter(Entity&) {}
    virtual void onCollisionStay(Entity&) {}
    virtual void onCollisionExit(Entity&) {}
    // A scene asked for could not be opened and this one goes on (the game says so on screen).
    virtual void onLoadFailed(const std::string& scene) {}

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an active entity: receives frame and physics hooks.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

protected:
    // Starts a timed sequence owned by this behaviour: it ends, without resuming,
    // when the behaviour or its entity is destroyed, or when it is stopped.
    Running run(Sequence seq);
    // Stops every sequence this behaviour started (a phase ends, its timers end).
    void stopSequences();
    WaitSeconds wait(double seconds) const;
    ProgressStore& store() const;
    // The active, not-destroyed entity with this tag, or null.
    Entity* findTagged(const std::string& tag) const;
    std::vector<Entity*> findAllTagged(const std::string& tag) const;
    void destroyEntity(Entity* e) const;

private:
    friend class Entity;
    friend class Game;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hooksOn_ = false;  // onEnable delivered and onDisable not yet
};

}  // namespace rs
