/*
 * Runs a dependency check on worker threads and hands each result back on the game thread.
 * checkDependencies queues a job and starts a thread for it, the worker stores the status, and
 * beginFrame takes finished jobs off the queue and calls their completions. The workers hold a
 * plain pointer to Impl, so the destructor joins them before it is freed.
 */
#include "platform/services/AppServices.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Game.h"

namespace rs {

// The mutex guards jobs and each job's finished and status. The workers list is not guarded, so it
// may be touched only from the thread that calls checkDependencies and beginFrame.
struct AppServices::Impl {
    struct Job {
        std::weak_ptr<LifeToken> owner;  // read on the game thread only
        Done done;
        bool finished = false;  // written by the worker under the lock
        std::string status;
    };
    std::mutex mutex;
    std::vector<std::shared_ptr<Job>> jobs;
    std::vector<std::thread> workers;

    // Call without holding the mutex: a worker needs it to store its result, so joining under the
    // lock would deadlock.
    void joinAll() {
        for (std::thread& t : workers)
            if (t.joinable()) t.join();
        workers.clear();
    }
};

namespace {
// The desktop stand-in for the mobile SDK's check: the game's data must be in place and readable.
std::string checkGameData(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    // Makes exists report an error instead of throwing; an exception that escaped a worker thread
    // would end the program.
    std::error_code ec;
    const fs::path settings = fs::path(assetsDir) / "settings.json";
    if (!fs::exists(settings, ec)) return "unavailable-missing";
    std::ifstream in(settings);
    // Opening the file is the whole test; its contents are not read.
    if (!in) return "unavailable-permission";
    return AppServices::kAvailable;
}
}  // namespace

AppServices::AppServices(Game& game) : game_(game), impl_(std::make_unique<Impl>()) {
    // Copies the path now, so the worker does not have to ask the game for it.
    check_ = [dir = game.assetsDir()] { return checkGameData(dir); };
}

// Waits for running checks to end; their completions are not called.
AppServices::~AppServices() { impl_->joinAll(); }

void AppServices::checkDependencies(const Object& owner, Done done) {
    auto job = std::make_shared<Impl::Job>();
    job->owner = owner.lifetime().watch();
    job->done = std::move(done);
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->jobs.push_back(job);
    }
    // The worker sees only the check and its own result slot, never the game.
    Impl* impl = impl_.get();
    try {
        // The check is copied into the thread, and the shared job stays alive for it even after
        // leaving the queue. A missing check or an empty status is reported as
        // "unavailable-other".
        impl->workers.emplace_back([impl, check = check_, job] {
            std::string status = check ? check() : std::string("unavailable-other");
            if (status.empty()) status = "unavailable-other";
            std::lock_guard<std::mutex> lock(impl->mutex);
            job->status = std::move(status);
            job->finished = true;
        });
    } catch (const std::system_error&) {
        // No thread could be started, so the job is finished here and its completion still comes
        // from beginFrame, never from inside this call.
        std::lock_guard<std::mutex> lock(impl->mutex);
        job->status = "unavailable-other";
        job->finished = true;
    }
}

// Includes finished jobs that beginFrame has not delivered yet.
size_t AppServices::pending() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->jobs.size();
}

size_t AppServices::ready() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return size_t(std::count_if(impl_->jobs.begin(), impl_->jobs.end(), [](const auto& j) { return j->finished; }));
}

void AppServices::beginFrame(Game&) {
    std::vector<std::shared_ptr<Impl::Job>> ready;
    bool allDelivered;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto& jobs = impl_->jobs;
        for (auto it = jobs.begin(); it != jobs.end();) {
            if ((*it)->finished) {
                ready.push_back(*it);
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
        // Noted under the lock, before any completion can queue a new job. While another check is
        // still running, finished threads simply wait in workers for a later join.
        allDelivered = jobs.empty();
    }
    if (ready.empty()) return;
    if (allDelivered) impl_->joinAll();  // every worker has delivered: they are ending or gone
    // Outside the lock: a completion may start another check.
    for (auto& job : ready) {
        game_.trace().event("services", job->status);
        // If the owner is gone the status is still traced, but the completion, which may refer to
        // the owner, is skipped.
        if (!job->owner.expired() && job->done) job->done(job->status);
    }
}

AppServices& appServices(Game& game) {
    if (AppServices* a = game.system<AppServices>()) return *a;
    return game.addSystem(std::make_unique<AppServices>(game));
}

}  // namespace rs
