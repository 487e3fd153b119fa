/*
 * Keeps an entity's components, its active state and the path of contacts to its behaviours.
 * components_ owns the objects and behaviours_ holds plain pointers into it, so a removed
 * component stays in both, with its life ended, until purgeRemoved. Activity runs down the
 * transform tree through refreshActivity, which reports each change to Game, where the hooks run.
 */
#include "platform/core/Entity.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Game.h"

namespace rs {

Entity::Entity(Game& game, std::string id) : game_(&game), id_(std::move(id)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    add(std::move(t));
}

Entity::~Entity() = default;

Entity* Entity::parent() const { return transform_->parent() ? &transform_->parent()->entity() : nullptr; }

void Entity::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    game_->scene().retag(*this, old);
}

Component& Entity::add(std::unique_ptr<Component> c, const TypeInfo* type) {
    c->entity_ = this;
    if (type) c->type_ = type;
    if (Behaviour* b = c->asBehaviour()) behaviours_.push_back(b);
    components_.push_back(std::move(c));
    return *components_.back();
}

bool Entity::remove(Component& c) {
    if (c.entity_ != this || !c.lifetime().alive()) return false;
    if (&c == transform_) {
        game_->log().error("entity '" + id_ + "': its Transform cannot be removed");
        return false;
    }
    game_->componentRemoved(*this, c);
    c.endLife();
    return true;
}

// Counts living components only, so an index fits componentAt: with the second of three removed,
// the third has index 1.
int Entity::componentIndex(const Component* c) const {
    int i = 0;
    for (const auto& x : components_) {
        if (!x->lifetime().alive()) continue;
        if (x.get() == c) return i;
        ++i;
    }
    return -1;
}

Component* Entity::componentAt(int index) const {
    for (const auto& x : components_)
        if (x->lifetime().alive() && index-- == 0) return x.get();
    return nullptr;
}

void Entity::purgeRemoved() {
    auto gone = [](const auto& c) { return !c->lifetime().alive(); };
    // behaviours_ goes first because its test reads objects that the next line deletes.
    std::erase_if(behaviours_, gone);
    std::erase_if(components_, gone);
}

void Entity::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Before the entity is live only the flag changes; makeLive works out the activity from it
    // later.
    if (!live_ || pendingDestroy_) return;
    Entity* p = parent();
    refreshActivity(p ? p->activeInHierarchy_ : true);
}

void Entity::refreshActivity(bool parentActive) {
    const bool now = parentActive && activeSelf_ && live_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        game_->entityActivityChanged(*this, now);
        // A hook may have flipped this entity again; that call already updated the subtree.
        if (activeInHierarchy_ != now) return;
    }
    // Walks a copy, since hooks may move children while it runs; the parent test then skips those
    // that have left.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* k : kids)
        if (k->parent() == transform_) k->entity().refreshActivity(activeInHierarchy_);
}

void Entity::deliverContact(Contact kind, Entity& other) {
    if (!activeInHierarchy_ || pendingDestroy_) return;
    // By index over the behaviours there were at the start: a handler may add
    // components (rare) while we walk, and this runs for every contact every step.
    const size_t count = behaviours_.size();
    // The end of a contact still reaches the survivor when the other side is being destroyed.
    const bool exit = kind == Contact::TriggerExit || kind == Contact::CollisionExit;
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // Tested again before each handler, as the one before may have changed either side. If the
        // first of three behaviours destroys the other entity, an enter stops there, while an exit
        // still reaches all three.
        if (!activeInHierarchy_ || pendingDestroy_ || (other.pendingDestroy_ && !exit)) return;
        if (!b->lifetime().alive()) continue;  // removed during this frame
        switch (kind) {
            case Contact::TriggerEnter: b->onTriggerEnter(other); break;
            case Contact::TriggerStay: b->onTriggerStay(other); break;
            case Contact::TriggerExit: b->onTriggerExit(other); break;
            case Contact::CollisionEnter: b->onCollisionEnter(other); break;
            case Contact::CollisionStay: b->onCollisionStay(other); break;
            case Contact::CollisionExit: b->onCollisionExit(other); break;
        }
    }
}

// Ends the lives without freeing anything, so pointers held by lists in Game can still be tested
// until they are dropped.
void Entity::markDestroyed() {
    endLife();
    for (auto& c : components_) c->endLife();
}

}  // namespace rs
