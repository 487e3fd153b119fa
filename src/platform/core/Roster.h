#pragma once
// The members a system walks, in the order they joined, with joining and leaving in constant
// time: a scene of thousands that comes and goes must not cost the square of its size. Each
// member keeps its own place number (-1 while out); one that leaves leaves an empty place,
// and `compact` closes the places up, keeping the order, when the system walks the list.

#include <vector>

#include "platform/core/Ref.h"

namespace rs {

template <class T>
class Roster {
public:
    // `place` is the member's own record of where it stands.
    void add(T& member, int& place) {
        if (place >= 0) return;
        place = int(items_.size());
        items_.emplace_back(&member);
    }
    void remove(int& place) {
        if (place < 0) return;
        items_[size_t(place)].reset();
        place = -1;
    }
    // Drops the empty places and the members destroyed meanwhile; `placeOf(member)` is the
    // member's place record, renumbered here.
    template <class PlaceOf>
    void compact(PlaceOf placeOf) {
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            T* m = items_[i].get();
            if (!m) continue;
            if (kept != i) items_[kept] = items_[i];
            placeOf(*m) = int(kept++);
        }
        if (kept != items_.size()) items_.resize(kept);
    }
    // Members as they stand (an entry may be empty until the next compact).
    const std::vector<Ref<T>>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace rs
