#pragma once
// Timed sequences: C++20 coroutines that wait in scaled game time.
//
//   Sequence GameManger::DelaySomething2() { ...; co_await wait(0.3f); ... }
//   run(DelaySomething2());
//
// A sequence belongs to the entity of the behaviour that started it. It runs
// at once until its first wait, resumes at the first frame whose game time is
// at or after the wait's end, and is destroyed without resuming when its
// behaviour or entity is destroyed, or when it is stopped through the handle
// `run` gave. Waits always suspend, so a zero wait resumes on the next frame
// and a waiting loop can never hang a frame.

#include <coroutine>
#include <cstdint>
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

// What `run` gives back: stops its sequence (a phase of a fight ends, its timers
// end). A stopped sequence never resumes; its frame is freed at once, or as soon
// as it suspends when it stops itself. Cheap to copy; a default handle stops nothing.
class Running {
public:
    Running() = default;
    Running(Scheduler* s, uint64_t id) : scheduler_(s), id_(id) {}
    void stop() const;
    // Started and neither finished nor stopped.
    bool running() const;

private:
    Scheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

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

    // Starts `seq` owned by the holder of `owner` (a behaviour); runs it to its first
    // wait. `tag` groups the sequences that `stopAll` ends together.
    Running start(Sequence seq, std::weak_ptr<LifeToken> owner, const void* tag = nullptr);
    // Resumes each sequence whose wait has ended at game time `now`.
    void resumeDue(double now);
    void stop(uint64_t id);
    void stopAll(const void* tag);
    bool running(uint64_t id) const;
    // Destroys the frames of sequences whose owner is gone.
    void reapOrphans();
    void clear();

    double now() const { return now_; }
    void setNow(double t) { now_ = t; }
    size_t running() const { return entries_.size(); }

private:
    struct Entry {
        Sequence::Handle handle;  // null once finished or stopped
        std::weak_ptr<LifeToken> owner;
        const void* tag;
        uint64_t id;              // entries stay in order of id: found by binary search
    };
    // A sequence between its resume and its next suspension. Its frame cannot be
    // freed while it runs, so a stop only marks it; it is freed when it suspends.
    struct Executing {
        uint64_t id;
        const void* tag;
        bool stopped;
    };
    Entry* find(uint64_t id);
    const Entry* find(uint64_t id) const;
    bool isExecuting(uint64_t id) const;
    // Resumes `h` as sequence `id`; true when it was stopped meanwhile.
    bool resumeOne(Sequence::Handle h, uint64_t id, const void* tag);

    std::vector<Entry> entries_;
    std::vector<Executing> executing_;
    double now_ = 0;
    bool resuming_ = false;
    uint64_t nextId_ = 1;
};

}  // namespace rs
