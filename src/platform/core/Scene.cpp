/*
 * Owns the entities in creation order and keeps a tag index of plain pointers into them. Tag
 * lookups read the index and skip inactive or unusable entities, while lookup by id scans the
 * whole list and accepts inactive ones. Each change to the entities or their tags must reach the
 * index too.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace rs {

Entity& Scene::create(Game& game, std::string id) {
    auto e = std::make_unique<Entity>(game, std::move(id));
    // Serials only grow, even across clear, so appending a new entity keeps its tag list sorted.
    e->serial_ = nextSerial_++;
    Entity& ref = *e;
    entities_.push_back(std::move(e));
    index(ref);
    return ref;
}

void Scene::index(Entity& e) {
    if (!e.tag().empty()) byTag_[e.tag()].push_back(&e);
}

void Scene::unindex(Entity& e, const std::string& tag) {
    if (tag.empty()) return;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), &e), v.end());
    if (v.empty()) byTag_.erase(it);
}

// Expects the entity to carry its new tag already; the old one is passed in to find the list to
// leave.
void Scene::retag(Entity& e, const std::string& oldTag) {
    unindex(e, oldTag);
    if (e.tag().empty()) return;
    // Keep creation order so "the first entity with a tag" is stable.
    auto& v = byTag_[e.tag()];
    // With serials 2, 5 and 9 in the list, an entity with serial 4 goes before 5.
    auto pos = std::lower_bound(v.begin(), v.end(), &e, [](Entity* a, Entity* b) { return a->serial() < b->serial(); });
    v.insert(pos, &e);
}

Entity* Scene::findTagged(const std::string& tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (Entity* e : it->second)
        if (e->activeInHierarchy() && e->usable()) return e;
    return nullptr;
}

std::vector<Entity*> Scene::findAllTagged(const std::string& tag) const {
    std::vector<Entity*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (Entity* e : it->second)
        if (e->activeInHierarchy() && e->usable()) out.push_back(e);
    return out;
}

Entity* Scene::findById(const std::string& id) const {
    for (const auto& e : entities_)
        if (e->id() == id && e->usable()) return e.get();
    return nullptr;
}

size_t Scene::sweep() {
    size_t before = entities_.size();
    // One pass over each tag list, not one erase per entity: a scene change sweeps thousands.
    auto dead = [](Entity* e) { return !e->lifetime().alive(); };
    // The tag lists must be pruned before the entities are freed, since the test reads each entity
    // through its pointer.
    for (auto it = byTag_.begin(); it != byTag_.end();) {
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), dead), v.end());
        it = v.empty() ? byTag_.erase(it) : std::next(it);
    }
    entities_.erase(std::remove_if(entities_.begin(), entities_.end(),
                                   [](const std::unique_ptr<Entity>& e) { return !e->lifetime().alive(); }),
                    entities_.end());
    return before - entities_.size();
}

void Scene::clear() {
    byTag_.clear();
    entities_.clear();
}

}  // namespace rs
