#pragma once
// The app-services start-up: an asynchronous dependency check. The check runs
// on a worker thread; its status is handed to the game thread through a
// queue that the system drains at the start of a frame, so the completion
// (storing the default app, logging a failure) runs on the game thread like
// every other piece of game code, and never after its owner is gone.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/System.h"

namespace rs {

// The default app instance that a successful check makes available.
class AppInstance final : public Object {
public:
    const std::string& name() const { return name_; }

private:
    std::string name_ = "[DEFAULT]";
};

class AppServices final : public System {
public:
    static constexpr const char* kAvailable = "available";
    // Runs on the worker thread; returns "available" or a failure status.
    using Check = std::function<std::string()>;
    // Runs on the game thread with the status.
    using Done = std::function<void(const std::string& status)>;

    explicit AppServices(Game& game);
    ~AppServices() override;

    // Starts a check; `done` runs at a later frame's start while `owner` lives.
    void checkDependencies(const Object& owner, Done done);
    // The default instance; only for callers whose check reported "available".
    AppInstance* defaultApp() { return &app_; }
    // Tests and tools replace what is checked (the default looks for the game's data).
    void setCheck(Check check) { check_ = std::move(check); }
    // Checks started and not yet handed over.
    size_t pending() const;
    // Of those, the ones whose worker has finished: handed over at the next frame's start.
    size_t ready() const;

    void beginFrame(Game&) override;

private:
    struct Impl;  // the threads and the hand-over queue
    Game& game_;
    Check check_;
    AppInstance app_;
    std::unique_ptr<Impl> impl_;
};

AppServices& appServices(Game& game);

}  // namespace rs
