#pragma once
// Timed sequences: C++20 coroutines that wait in scaled game time.
//
//   Sequence GameManger::DelaySomething2() { ...; co_await wait(0.3f); ... }
//   run(DelaySomething2());
//
// A sequence belongs to the entity of the behaviour that started it. It runs
// at once until its first wait, resumes at the first frame whose game time is
// at or after the wait's end, and is destroyed without resuming when its
// entity is destroyed. Waits always suspend, so a zero wait resumes on the
// next frame and a waiting loop can never hang a frame.

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace rs {

class Sequence {
public:
    struct promise_type {
        double wakeAt = 0;
        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

class Scheduler;

// The awaiter behind `co_await wait(s)`.
struct WaitSeconds {
    Scheduler* scheduler;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Owns every running sequence and resumes them once per frame.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts `seq` owned by the holder of `owner`; runs it to its first wait.
    void start(Sequence seq, std::weak_ptr<LifeToken> owner);
    // Resumes each sequence whose wait has ended at game time `now`.
    void resumeDue(double now);
    // Destroys the frames of sequences whose owner is gone.
    void reapOrphans();
    void clear();

    double now() const { return now_; }
    void setNow(double t) { now_ = t; }
    size_t running() const { return entries_.size(); }

private:
    struct Entry {
        Sequence::Handle handle;
        std::weak_ptr<LifeToken> owner;
    };
    std::vector<Entry> entries_;
    double now_ = 0;
    bool resuming_ = false;
};

}  // namespace rs
