#pragma once
// Makes the game's sound clips on a thread of its own, so that no frame waits for a clip it
// does not play: from the start it makes every clip of the catalogue in turn, the ones asked
// for first, as 16-bit stereo samples (what the mixer plays). The game thread takes a clip
// when it is ready; a one-shot that cannot wait has it made at once where it stands.
//
// Samples handed out stay where they are for the worker's whole life.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/ClipLibrary.h"

namespace rs {

class ClipWorker {
public:
    using Samples = std::vector<int16_t>;  // left, right, left, right...

    explicit ClipWorker(ClipLibrary library);
    ~ClipWorker();  // stops after the clip in hand
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    bool knows(const std::string& name) const { return clips_.count(name) != 0; }
    // The clip if it is made; if not, it is put first in line and null comes back.
    const Samples* ready(const std::string& name);
    // The clip now: made here if the worker has not begun it, else waited for. Null for a
    // clip the catalogue does not describe.
    const Samples* now(const std::string& name);
    // Every clip is made (for tests).
    void waitForAll();

    // A clip's mono samples as the mixer plays them.
    static Samples stereo(const std::vector<float>& mono);

private:
    enum class State { Waiting, Making, Ready };
    struct Clip {
        State state = State::Waiting;
        Samples samples;
    };
    void run();
    // Makes the clip the caller has claimed (its state is Making) and hands it over.
    void make(const std::string& name, Clip& clip, std::unique_lock<std::mutex>& lock);

    ClipLibrary library_;
    std::map<std::string, Clip> clips_;  // every clip of the catalogue, from the start
    std::deque<std::string> asked_;      // clips wanted soon, first in line
    std::mutex mutex_;
    std::condition_variable made_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is in place
};

}  // namespace rs
