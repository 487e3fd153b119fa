#pragma once
// Which entities touch which, counted from the engine's contact reports, and
// the delivery of enter, stay and exit to both parties after each step.
//
// Pairs are entities, not shapes: an entity touching another through two
// shapes, or a ball rolling over the seams of an edge chain, is one contact
// that begins once and ends once. Trigger and collision contacts of one pair
// are separate.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace rs {

class ContactBook {
public:
    enum class Kind : uint8_t { Trigger, Collision };

    // One engine contact (or one of our own overlaps) started or stopped touching.
    void begin(Entity& x, Entity& y, Kind kind);
    void end(Entity& x, Entity& y, Kind kind);

    // After a world step: exits, then enters, then contacts that began and ended
    // within the step (enter and exit), then stays, each in a stable order and to
    // both parties. `deliver` false settles the books without calling anyone.
    void deliverStep(bool deliver);
    // Exits of contacts that ended outside a step, e.g. before an entity is deleted.
    void deliverEnded(bool deliver);

    bool touching(const Entity& x, const Entity& y, Kind kind) const;
    size_t pairCount() const { return records_.size(); }

private:
    struct Key {
        uint64_t lo, hi;
        Kind kind;
        auto operator<=>(const Key&) const = default;
    };
    struct Record {
        Ref<Entity> lo, hi;
        int count = 0;           // engine contacts touching now
        bool delivered = false;  // what the behaviours were last told: touching or not
        bool began = false;      // count rose from 0 since the last delivery
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Record* record;
        Phase phase;
        Kind kind;
    };

    static Key keyOf(const Entity& x, const Entity& y, Kind kind);
    void send(const Event& e);

    std::map<Key, Record> records_;
    std::vector<Key> ended_;  // count fell to 0 since the last delivery
    std::vector<Event> exits_, enters_, transients_, stays_;
    std::vector<Key> spent_;
    bool delivering_ = false;
};

}  // namespace rs
