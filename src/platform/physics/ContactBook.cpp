#include "platform/physics/ContactBook.h"

#include <algorithm>

namespace rs {

ContactBook::Key ContactBook::keyOf(const Entity& x, const Entity& y, Kind kind) {
    const uint64_t a = x.serial(), b = y.serial();
    return a < b ? Key{a, b, kind} : Key{b, a, kind};
}

void ContactBook::begin(Entity& x, Entity& y, Kind kind) {
    const Key key = keyOf(x, y, kind);
    auto [it, fresh] = records_.try_emplace(key);
    Record& r = it->second;
    if (fresh) {
        Entity& lo = x.serial() < y.serial() ? x : y;
        r.lo.reset(&lo);
        r.hi.reset(&lo == &x ? &y : &x);
    }
    if (++r.count == 1) r.began = true;
}

void ContactBook::end(Entity& x, Entity& y, Kind kind) {
    auto it = records_.find(keyOf(x, y, kind));
    if (it == records_.end() || it->second.count == 0) return;
    if (--it->second.count == 0) ended_.push_back(it->first);
}

bool ContactBook::touching(const Entity& x, const Entity& y, Kind kind) const {
    auto it = records_.find(keyOf(x, y, kind));
    return it != records_.end() && it->second.count > 0;
}

void ContactBook::send(const Event& e) {
    Entity* lo = e.record->lo.get();
    Entity* hi = e.record->hi.get();
    if (!lo || !hi) return;
    using C = Entity::Contact;
    const bool trigger = e.kind == Kind::Trigger;
    C c = e.phase == Phase::Enter  ? (trigger ? C::TriggerEnter : C::CollisionEnter)
          : e.phase == Phase::Stay ? (trigger ? C::TriggerStay : C::CollisionStay)
                                   : (trigger ? C::TriggerExit : C::CollisionExit);
    lo->deliverContact(c, *hi);
    if ((hi = e.record->hi.get()) && (lo = e.record->lo.get())) hi->deliverContact(c, *lo);
}

void ContactBook::deliverStep(bool deliver) {
    // Settle every record first, so that handlers which end or start contacts
    // only change what the next delivery says.
    exits_.clear();
    enters_.clear();
    transients_.clear();
    stays_.clear();
    spent_.clear();
    for (auto& [key, r] : records_) {
        if (r.delivered) {
            if (r.count > 0) {
                stays_.push_back({&r, Phase::Stay, key.kind});
            } else {
                exits_.push_back({&r, Phase::Exit, key.kind});
                r.delivered = false;
                spent_.push_back(key);
            }
        } else if (r.count > 0) {
            enters_.push_back({&r, Phase::Enter, key.kind});
            r.delivered = true;
        } else if (r.began) {
            transients_.push_back({&r, Phase::Enter, key.kind});
            transients_.push_back({&r, Phase::Exit, key.kind});
            spent_.push_back(key);
        } else {
            spent_.push_back(key);  // over and told; left from a delivery that was under way
        }
        r.began = false;
    }
    ended_.clear();
    if (deliver) {
        delivering_ = true;
        for (const Event& e : exits_) send(e);
        for (const Event& e : enters_) send(e);
        for (const Event& e : transients_) send(e);
        // A handler earlier in this delivery may have ended the contact: no stay then.
        for (const Event& e : stays_)
            if (e.record->count > 0) send(e);
        delivering_ = false;
    }
    for (const Key& k : spent_) {
        auto it = records_.find(k);
        if (it != records_.end() && it->second.count == 0 && !it->second.delivered && !it->second.began)
            records_.erase(it);
    }
}

void ContactBook::deliverEnded(bool deliver) {
    while (!ended_.empty()) {
        std::vector<Key> batch;
        batch.swap(ended_);
        std::sort(batch.begin(), batch.end());
        batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
        std::vector<Event> exits;
        for (const Key& k : batch) {
            auto it = records_.find(k);
            if (it == records_.end() || it->second.count > 0) continue;
            Record& r = it->second;
            if (r.delivered) {
                r.delivered = false;
                exits.push_back({&r, Phase::Exit, k.kind});
            }
        }
        // Records that began and ended before anyone heard of them say nothing here:
        // the step delivery reports those as enter and exit.
        if (deliver)
            for (const Event& e : exits) send(e);
        // A step delivery under way holds records; it sweeps them itself.
        if (delivering_) continue;
        for (const Key& k : batch) {
            auto it = records_.find(k);
            if (it != records_.end() && it->second.count == 0 && !it->second.delivered && !it->second.began)
                records_.erase(it);
        }
    }
}

}  // namespace rs
