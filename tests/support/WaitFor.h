#pragma once
// Waiting for something another thread or process does: poll until it holds, and
// give up after a timeout with false, so a test fails when the thing never happens
// instead of passing because a fixed sleep ran out.

#include <chrono>
#include <thread>

namespace rs::test {

template <class Done>
bool waitFor(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace rs::test
