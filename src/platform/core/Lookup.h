#pragma once
// A reference found by tag that is looked up again at every use until it is
// found, and again once its target is gone. For what may not be there yet when
// a behaviour starts: the camera or the ball stay inactive until the level
// manager switches the chosen character on.
//
//   rs::Lookup<rs::Camera> camera{"MainCamera"};
//   if (rs::Camera* c = camera.get(game())) ...
//
// Found means the first active entity with the tag that is not being destroyed
// (for a component type, the first such that has one); once found it is kept while it exists, even
// while it is inactive.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace rs {

class Game;

// The active, not-destroyed entities with `tag`, in creation order (what Behaviour::findAllTagged finds).
std::vector<Entity*> findAllTaggedIn(Game& game, const std::string& tag);

template <class T = Entity>
class Lookup {
public:
    Lookup() = default;
    explicit Lookup(std::string tag) : tag_(std::move(tag)) {}

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) {
        tag_ = std::move(tag);
        ref_.reset();
    }
    // The target, looking for it while there is none.
    T* get(Game& game) {
        if (T* found = ref_.get()) return found;
        if (tag_.empty()) return nullptr;
        for (Entity* e : findAllTaggedIn(game, tag_)) {
            if constexpr (std::is_same_v<T, Entity>)
                ref_.reset(e);
            else
                ref_.reset(e->get<T>());
            if (ref_) break;
        }
        return ref_.get();
    }
    // What was found so far, without looking.
    T* current() const { return ref_.get(); }
    void forget() { ref_.reset(); }

private:
    std::string tag_;
    Ref<T> ref_;
};

}  // namespace rs
