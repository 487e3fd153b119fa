#pragma once
// Which entities touch which, counted from the engine's contact reports, and
// the delivery of enter, stay and exit to both parties after each step.
//
// Pairs are entities, not shapes: an entity touching another through two
// shapes, or a ball rolling over the seams of an edge chain, is one contact
// that begins once and ends once. Trigger and collision contacts of one pair
// are separate.
//
// Records sit in a flat table walked in slot order: the order contacts began,
// freed slots reused last-freed first (deterministic: it depends only on the
// order contacts began and ended); the hash index is for lookups only. Entities are held by plain pointers: every entity's contacts end, and
// their records go, before the entity does (see deliverEnded).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Entity.h"

namespace rs {

class ContactBook {
public:
    enum class Kind : uint8_t { Trigger, Collision };

    // One engine contact (or one of our own overlaps) started or stopped touching.
    void begin(Entity& x, Entity& y, Kind kind);
    void end(Entity& x, Entity& y, Kind kind);

    // After a world step: exits, then enters, then contacts that began and ended
    // within the step (enter and exit), then stays, each in table order and to
    // both parties, lower serial first. `deliver` false settles the books silently.
    void deliverStep(bool deliver);
    // Exits of contacts that ended outside a step; called before an entity goes.
    void deliverEnded(bool deliver);

    bool touching(const Entity& x, const Entity& y, Kind kind) const;
    size_t pairCount() const { return index_.size(); }

private:
    struct Key {
        uint64_t lo, hi;
        Kind kind;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return size_t(k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi << 1) ^ uint64_t(k.kind));
        }
    };
    struct Record {
        Key key{};
        Entity* lo = nullptr;
        Entity* hi = nullptr;
        int count = 0;           // engine contacts touching now
        bool live = false;       // the slot is in use
        bool delivered = false;  // what the behaviours were last told: touching or not
        bool began = false;      // count rose from 0 since the last delivery
        bool settled = false;    // ended and told while a step delivery was under way: send nothing more
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        uint32_t slot;
        Phase phase;
    };

    static Key keyOf(const Entity& x, const Entity& y, Kind kind);
    void send(const Event& e);
    void release(uint32_t slot);
    void compact();

    std::vector<Record> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<Key, uint32_t, KeyHash> index_;
    std::vector<uint32_t> ended_;  // count fell to 0 since the last delivery
    std::vector<Event> exits_, enters_, transients_, stays_;
    std::vector<uint32_t> spent_;
    bool delivering_ = false;
};

}  // namespace rs
