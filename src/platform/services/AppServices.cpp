#include "platform/services/AppServices.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Game.h"

namespace rs {

namespace {
// The desktop stand-in for the mobile SDK's check: the game's data must be in place and readable.
std::string checkGameData(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path settings = fs::path(assetsDir) / "settings.json";
    if (!fs::exists(settings, ec)) return "unavailable-missing";
    std::ifstream in(settings);
    if (!in) return "unavailable-permission";
    return AppServices::kAvailable;
}
}  // namespace

AppServices::AppServices(Game& game) : game_(game) {
    check_ = [dir = game.assetsDir()] { return checkGameData(dir); };
}

AppServices::~AppServices() {
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

void AppServices::checkDependencies(const Object& owner, Done done) {
    auto job = std::make_shared<Job>();
    job->owner = owner.lifetime().watch();
    job->done = std::move(done);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(job);
    }
    // The worker sees only the check and its own result slot, never the game.
    try {
        workers_.emplace_back([this, check = check_, job] {
            std::string status = check ? check() : std::string("unavailable-other");
            if (status.empty()) status = "unavailable-other";
            std::lock_guard<std::mutex> lock(mutex_);
            job->status = std::move(status);
            job->finished = true;
        });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(mutex_);
        job->status = "unavailable-other";
        job->finished = true;
    }
}

size_t AppServices::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void AppServices::beginFrame(Game&) {
    std::vector<std::shared_ptr<Job>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if ((*it)->finished) {
                ready.push_back(*it);
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (ready.empty()) return;
    if (pending() == 0) {
        // Every worker has delivered; they are ending or gone.
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
        workers_.clear();
    }
    // Outside the lock: a completion may start another check.
    for (auto& job : ready) {
        game_.trace().event("services", job->status);
        if (!job->owner.expired() && job->done) job->done(job->status);
    }
}

AppServices& appServices(Game& game) {
    if (AppServices* a = game.system<AppServices>()) return *a;
    return game.addSystem(std::make_unique<AppServices>(game));
}

}  // namespace rs
