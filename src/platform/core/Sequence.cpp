#include "platform/core/Sequence.h"

#include <algorithm>

namespace rs {

namespace {
// Waits that end within this of a frame's time count as ended, so that
// 0.3 s is reached after 18 frames of 1/60 s despite rounding.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wakeAt = scheduler->now() + std::max(0.0, seconds);
}

Scheduler::~Scheduler() { clear(); }

void Running::stop() const {
    if (scheduler_) scheduler_->stop(id_);
}

bool Running::running() const { return scheduler_ && scheduler_->running(id_); }

Scheduler::Entry* Scheduler::find(uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const Scheduler::Entry* Scheduler::find(uint64_t id) const { return const_cast<Scheduler*>(this)->find(id); }

bool Scheduler::isExecuting(uint64_t id) const {
    for (const Executing& x : executing_)
        if (x.id == id) return true;
    return false;
}

bool Scheduler::resumeOne(Sequence::Handle h, uint64_t id, const void* tag) {
    executing_.push_back({id, tag, false});
    h.resume();  // may start, stop or end other sequences
    const bool stopped = executing_.back().stopped;
    executing_.pop_back();
    return stopped;
}

Running Scheduler::start(Sequence seq, std::weak_ptr<LifeToken> owner, const void* tag) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    const uint64_t id = nextId_++;
    h.promise().wakeAt = now_;
    const bool stopped = resumeOne(h, id, tag);
    if (h.done() || stopped) {
        h.destroy();
        return {this, id};
    }
    // A sequence started at the very frame of a zero wait must still wait a frame:
    // resumeDue skips entries whose wait began at the current time.
    if (h.promise().wakeAt <= now_) h.promise().wakeAt = now_ + kTimeSlack * 2;
    // Usually the newest id; one started during another's first run has a lower id
    // than that one's and goes before it (never before an entry being iterated).
    auto at = std::upper_bound(entries_.begin(), entries_.end(), id, [](uint64_t v, const Entry& e) { return v < e.id; });
    entries_.insert(at, Entry{h, std::move(owner), tag, id});
    return {this, id};
}

void Scheduler::stop(uint64_t id) {
    for (Executing& x : executing_)
        if (x.id == id) {
            x.stopped = true;
            return;
        }
    if (Entry* e = find(id); e && e->handle) {
        e->handle.destroy();
        e->handle = {};
    }
}

void Scheduler::stopAll(const void* tag) {
    if (!tag) return;
    for (Executing& x : executing_)
        if (x.tag == tag) x.stopped = true;
    for (Entry& e : entries_)
        if (e.tag == tag && e.handle && !isExecuting(e.id)) {
            e.handle.destroy();
            e.handle = {};
        }
}

bool Scheduler::running(uint64_t id) const {
    for (const Executing& x : executing_)
        if (x.id == id) return !x.stopped;
    const Entry* e = find(id);
    return e && e->handle;
}

void Scheduler::resumeDue(double now) {
    now_ = now;
    resuming_ = true;
    // Sequences started during this pass are appended and wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.owner.expired()) continue;
        if (e.handle.promise().wakeAt > now_ + kTimeSlack) continue;
        Sequence::Handle h = e.handle;
        const uint64_t id = e.id;
        const bool stopped = resumeOne(h, id, e.tag);  // may append to entries_: `e` is not used after this
        if (h.done() || stopped) {
            h.destroy();
            entries_[i].handle = {};
        } else if (h.promise().wakeAt <= now_) {
            h.promise().wakeAt = now_ + kTimeSlack * 2;  // a zero wait: next frame
        }
    }
    resuming_ = false;
    reapOrphans();
}

void Scheduler::reapOrphans() {
    if (resuming_ || !executing_.empty()) return;
    auto dead = [](Entry& e) {
        if (!e.handle) return true;
        if (e.owner.expired()) {
            e.handle.destroy();
            return true;
        }
        return false;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

void Scheduler::clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

}  // namespace rs
