/*
 * Sets up a complete game for one test and steps it by hand. The constructor registers the game's
 * types and then the test's own, opens the store, and only then builds the game on top of them and
 * installs its systems. Scenes given as text are written to the object's own directory and take
 * the same path as scenes loaded from a file.
 */
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/GameTypes.h"
#include "app/Systems.h"

namespace rs::test {

namespace {
std::string freshDir() {
    // The process id keeps parallel test programs apart, the counter the games within one program.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("rollstomp-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir.string();
}
}  // namespace

TestGame::TestGame(std::function<void(Registry&)> extra, std::string assets, const std::string& storePath)
    : dir_(freshDir()) {
    registerAllTypes(registry_);
    if (extra) extra(registry_);
    const auto opened = store_.open(storePath);
    EXPECT_EQ(opened.status, ProgressStore::OpenStatus::Ok) << opened.message;
    GameConfig config;
    config.assetsDir = std::move(assets);
    game_ = std::make_unique<Game>(backend_, store_, registry_, config);
    game_->log().setQuiet(true);
    game_->trace().setRecording(true);
    installSystems(*game_);
}

TestGame::~TestGame() {
    game_.reset();
    std::error_code ec;
    // The error code form does not throw when the removal fails, which matters inside a
    // destructor.
    std::filesystem::remove_all(dir_, ec);
}

bool TestGame::load(const std::string& json, std::string* error, const std::string& name) {
    const std::string path = dir_ + "/" + name + ".json";
    std::ofstream(path) << json;
    return loadFile(path, error);
}

bool TestGame::loadFile(const std::string& path, std::string* error) { return game_->loadSceneNow(path, error); }

void TestGame::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) game_->frame(dt);
}

void TestGame::seconds(double s, double dt) {
    // Counts unscaled time, so the wait also ends while the game is paused with a time scale of 0.
    const double end = game_->time().unscaledTime + s;
    while (game_->time().unscaledTime < end - 1e-9) game_->frame(dt);
}

}  // namespace rs::test
