#pragma once
// Stand-in for the runtime's "look it up again until found" helper (coming with
// the next runtime pieces; swap `LateLookup` for `rs::Lookup` then): a reference
// found by tag that is looked for again at every use while it is empty. A level's
// camera and ball stay inactive until the level manager switches the chosen
// character on, after the presentation behaviours have started.

#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Game.h"
#include "platform/core/Ref.h"

template <class T = rs::Entity>
class LateLookup {
public:
    explicit LateLookup(std::string tag) : tag_(std::move(tag)) {}

    // The first active entity with the tag (with a T, for a component type), kept
    // while it exists.
    T* get(rs::Game& game) {
        if (T* found = ref_.get()) return found;
        for (rs::Entity* e : game.findAllTagged(tag_)) {
            if constexpr (std::is_same_v<T, rs::Entity>)
                ref_.reset(e);
            else
                ref_.reset(e->get<T>());
            if (ref_) break;
        }
        return ref_.get();
    }
    T* current() const { return ref_.get(); }

private:
    std::string tag_;
    rs::Ref<T> ref_;
};
