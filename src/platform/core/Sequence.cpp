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

void Scheduler::start(Sequence seq, std::weak_ptr<LifeToken> owner) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    h.promise().wakeAt = now_;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    // A sequence started at the very frame of a zero wait must still wait a frame:
    // resumeDue skips entries whose wait began at the current time.
    if (h.promise().wakeAt <= now_) h.promise().wakeAt = now_ + kTimeSlack * 2;
    entries_.push_back({h, std::move(owner)});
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
        h.resume();  // may append to entries_, so `e` is not used after this
        if (h.done()) {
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
    if (resuming_) return;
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
