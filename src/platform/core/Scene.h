#pragma once
// The entities that exist now: the loaded scene's and the persistent ones,
// in creation order, with a tag index for lookups.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Entity.h"

namespace rs {

class Scene {
public:
    std::string name;       // "ilevel1", or the path's stem for a scene loaded by path
    std::string path;       // the document it came from
    int buildIndex = -1;    // position in the build list, -1 when not listed

    Entity& create(Game& game, std::string id);
    const std::vector<std::unique_ptr<Entity>>& entities() const { return entities_; }
    size_t size() const { return entities_.size(); }

    Entity* findTagged(const std::string& tag) const;
    std::vector<Entity*> findAllTagged(const std::string& tag) const;
    Entity* findById(const std::string& id) const;

    void retag(Entity& e, const std::string& oldTag);
    // Deletes the entities marked destroyed; returns how many went.
    size_t sweep();
    void clear();

private:
    void index(Entity& e);
    void unindex(Entity& e, const std::string& tag);
    std::vector<std::unique_ptr<Entity>> entities_;
    std::unordered_map<std::string, std::vector<Entity*>> byTag_;
    uint64_t nextSerial_ = 1;
};

}  // namespace rs
