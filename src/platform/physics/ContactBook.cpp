/*
 * Keeps a count of engine contacts per entity pair and kind, and turns changes in it into enter,
 * stay and exit calls. begin and end only adjust the books; deliverStep compares each count with
 * what was last delivered, and deliverEnded sends exits that cannot wait for a step. Handlers may
 * call back in, so events name slots by index, and no slot is freed while delivering_ is set.
 */
#include "platform/physics/ContactBook.h"

#include <algorithm>

namespace rs {

// Ordering by serial makes the pair symmetric: serials (7, 3) and (3, 7) both give lo 3, hi 7.
ContactBook::Key ContactBook::keyOf(const Entity& x, const Entity& y, Kind kind) {
    const uint64_t a = x.serial(), b = y.serial();
    return a < b ? Key{a, b, kind} : Key{b, a, kind};
}

void ContactBook::begin(Entity& x, Entity& y, Kind kind) {
    const Key key = keyOf(x, y, kind);
    auto [it, fresh] = index_.try_emplace(key, 0);
    if (fresh) {
        uint32_t slot;
        if (free_.empty()) {
            slot = uint32_t(slots_.size());
            slots_.emplace_back();
        } else {
            slot = free_.back();
            free_.pop_back();
        }
        it->second = slot;
        Record& r = slots_[slot];
        // A reused slot still carries its former pair's flags and count, so it is wiped first.
        r = Record{};
        r.key = key;
        r.live = true;
        r.lo = x.serial() < y.serial() ? &x : &y;
        r.hi = r.lo == &x ? &y : &x;
    }
    Record& r = slots_[it->second];
    if (r.settled) {  // told its end while a delivery was under way; this is a new beginning
        r.settled = false;
        r.delivered = false;
        r.count = 0;
    }
    // A second shape raises count to 2 without setting began again. The flag also preserves a
    // contact that starts and stops before delivery, when count alone would read 0.
    if (++r.count == 1) r.began = true;
}

void ContactBook::end(Entity& x, Entity& y, Kind kind) {
    auto it = index_.find(keyOf(x, y, kind));
    if (it == index_.end()) return;
    Record& r = slots_[it->second];
    // An end without a matching begin is ignored, which keeps count from going negative.
    if (r.count == 0) return;
    if (--r.count == 0) ended_.push_back(it->second);
}

bool ContactBook::touching(const Entity& x, const Entity& y, Kind kind) const {
    auto it = index_.find(keyOf(x, y, kind));
    return it != index_.end() && slots_[it->second].count > 0;
}

void ContactBook::release(uint32_t slot) {
    Record& r = slots_[slot];
    if (!r.live) return;
    index_.erase(r.key);
    r.live = false;
    free_.push_back(slot);
}

void ContactBook::send(const Event& e) {
    const Record& r = slots_[e.slot];
    if (r.settled) return;
    using C = Entity::Contact;
    const bool trigger = r.key.kind == Kind::Trigger;
    const C c = e.phase == Phase::Enter  ? (trigger ? C::TriggerEnter : C::CollisionEnter)
                : e.phase == Phase::Stay ? (trigger ? C::TriggerStay : C::CollisionStay)
                                         : (trigger ? C::TriggerExit : C::CollisionExit);
    // Copied out because a handler may begin a contact and grow slots_, leaving r dangling. The
    // check before the second call indexes the table afresh for the same reason.
    Entity* lo = r.lo;
    Entity* hi = r.hi;
    lo->deliverContact(c, *hi);
    if (!slots_[e.slot].settled) hi->deliverContact(c, *lo);
}

void ContactBook::deliverStep(bool deliver) {
    // Settle every record first, so that handlers which end or start contacts
    // only change what the next delivery says.
    exits_.clear();
    enters_.clear();
    transients_.clear();
    stays_.clear();
    spent_.clear();
    for (uint32_t s = 0; s < slots_.size(); ++s) {
        Record& r = slots_[s];
        if (!r.live) continue;
        if (r.settled) {
            spent_.push_back(s);
        } else if (r.delivered) {
            if (r.count > 0) {
                stays_.push_back({s, Phase::Stay});
            } else {
                exits_.push_back({s, Phase::Exit});
                // Cleared before anything is sent, so a handler that triggers deliverEnded does
                // not send this exit a second time.
                r.delivered = false;
                spent_.push_back(s);
            }
        } else if (r.count > 0) {
            enters_.push_back({s, Phase::Enter});
            r.delivered = true;
        } else if (r.began) {
            transients_.push_back({s, Phase::Enter});
            transients_.push_back({s, Phase::Exit});
            spent_.push_back(s);
        } else {
            spent_.push_back(s);
        }
        r.began = false;
    }
    // The walk above has already sorted every live record, including those queued here.
    ended_.clear();
    if (deliver) {
        delivering_ = true;
        for (const Event& e : exits_) send(e);
        for (const Event& e : enters_) send(e);
        for (const Event& e : transients_) send(e);
        // A handler earlier in this delivery may have ended the contact: no stay then.
        for (const Event& e : stays_)
            if (slots_[e.slot].count > 0) send(e);
        delivering_ = false;
    }
    for (uint32_t s : spent_) {
        const Record& r = slots_[s];
        // A handler may have begun a spent contact again, so its state is tested anew; such a
        // record stays for the next delivery.
        if (r.live && r.count == 0 && !r.delivered && !r.began) release(s);
    }
    compact();
}

void ContactBook::compact() {
    // With nothing touching, start the table afresh: slot order is then the order contacts began.
    if (index_.empty() && !delivering_) {
        slots_.clear();
        free_.clear();
    }
}

void ContactBook::deliverEnded(bool deliver) {
    while (!ended_.empty()) {
        std::vector<uint32_t> batch;
        // Handlers may end more contacts while this batch is sent; those land in the emptied list
        // and get another round.
        batch.swap(ended_);
        std::sort(batch.begin(), batch.end());
        // A count going 1, 0, 1, 0 queues its slot twice, and a duplicate must not be handled
        // twice.
        batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
        std::vector<Event> exits;
        for (uint32_t s : batch) {
            Record& r = slots_[s];
            if (!r.live || r.count > 0) continue;
            if (r.delivered) {
                r.delivered = false;
                exits.push_back({s, Phase::Exit});
            }
        }
        if (deliver)
            for (const Event& e : exits) send(e);
        for (uint32_t s : batch) {
            Record& r = slots_[s];
            if (!r.live || r.count > 0) continue;
            // A step delivery under way still holds this slot: mark it, it sweeps it.
            if (delivering_)
                r.settled = true;
            else
                release(s);
        }
    }
    compact();
}

}  // namespace rs
