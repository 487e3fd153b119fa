/*
 * Fills a map of clips with stereo samples, shared between one worker thread and the threads that
 * call in. A clip goes from Waiting to Making to Ready, and whoever moves it to Making under
 * mutex_ is the one that synthesizes it. Callers leave a request in asked_ or make the clip
 * themselves, and made_ wakes those waiting for another thread's work.
 */
#include "platform/audio/ClipWorker.h"

#include <cmath>

namespace rs {

ClipWorker::ClipWorker(ClipLibrary library) : library_(std::move(library)) {
    // The map is filled before the thread starts and gains no keys later, so references into it
    // and the unlocked lookup in knows() stay valid.
    for (const std::string& name : library_.names()) clips_[name];
    thread_ = std::thread([this] { run(); });
}

ClipWorker::~ClipWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
}

ClipWorker::Samples ClipWorker::stereo(const std::vector<float>& mono) {
    Samples out(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = int16_t(std::lround(mono[i] * 32767.0f));
    return out;
}

// Synthesis runs unlocked so that ready() can answer meanwhile; the Making state keeps a second
// thread from starting the same clip.
void ClipWorker::make(const std::string& name, Clip& clip, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    Samples made = stereo(library_.synthesize(name));
    lock.lock();
    clip.samples = std::move(made);
    clip.state = State::Ready;
    made_.notify_all();
}

void ClipWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    auto next = clips_.begin();
    while (!stopping_) {
        // The clips asked for first, then the rest in the catalogue's order.
        Clip* clip = nullptr;
        std::string name;
        while (!asked_.empty() && !clip) {
            // A name may be queued several times, once for each ready() call on a Waiting clip;
            // entries claimed since then are skipped.
            auto it = clips_.find(asked_.front());
            asked_.pop_front();
            if (it != clips_.end() && it->second.state == State::Waiting) name = it->first, clip = &it->second;
        }
        for (; !clip && next != clips_.end(); ++next)
            if (next->second.state == State::Waiting) name = next->first, clip = &next->second;
        if (!clip) break;  // all made
        clip->state = State::Making;
        make(name, *clip, lock);
    }
}

const ClipWorker::Samples* ClipWorker::ready(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    if (it->second.state == State::Ready) return &it->second.samples;
    if (it->second.state == State::Waiting) asked_.push_front(name);
    return nullptr;
}

const ClipWorker::Samples* ClipWorker::now(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Clip& clip = it->second;
    if (clip.state == State::Waiting) {
        clip.state = State::Making;
        make(name, clip, lock);
    }
    made_.wait(lock, [&] { return clip.state == State::Ready; });
    return &clip.samples;
}

void ClipWorker::waitForAll() {
    for (auto& [name, clip] : clips_) now(name);
}

}  // namespace rs
