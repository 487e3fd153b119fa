/*
 * Connects components and behaviours to the game that owns their entity: most helpers here simply
 * forward to the game or its scheduler, so they need a component already attached to an entity.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Game.h"
#include "platform/data/Registry.h"

namespace rs {

Game& Component::game() const { return entity_->game(); }

const std::string& Component::typeName() const {
    static const std::string unknown = "?";
    return type_ ? type_->name : unknown;
}

void Behaviour::setEnabled(bool enabled) {
    // Returns early so that the game hears only of real changes, and after the flag is set.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    game().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && entity().activeInHierarchy(); }

// Passing `this` as owner is what lets stopSequences find the sequence later.
Running Behaviour::run(Sequence seq) { return game().scheduler().start(std::move(seq), lifetime().watch(), this); }

void Behaviour::stopSequences() { game().scheduler().stopAll(this); }

WaitSeconds Behaviour::wait(double seconds) const { return WaitSeconds{&game().scheduler(), seconds}; }

ProgressStore& Behaviour::store() const { return game().store(); }

Entity* Behaviour::findTagged(const std::string& tag) const { return game().findTagged(tag); }

std::vector<Entity*> Behaviour::findAllTagged(const std::string& tag) const { return game().findAllTagged(tag); }

void Behaviour::destroyEntity(Entity* e) const {
    if (e) game().destroy(e);
}

}  // namespace rs
