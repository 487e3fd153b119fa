// The app-services check runs on a worker thread; its status reaches the game
// thread at the start of a frame, never directly from the worker, and never
// after its owner is gone.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/Game.h"
#include "platform/services/AppServices.h"
#include "support/TestGame.h"
#include "support/WaitFor.h"

using namespace rs;
using rs::test::TestGame;
using rs::test::waitFor;

namespace {

// A check that blocks on its worker until the test lets it finish.
struct Gate {
    // Guards open; entered stays outside it because the test polls that flag while the worker may
    // be blocked.
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::atomic<bool> entered{false};
    std::string status = "available";
    AppServices::Check check() {
        // The function returned keeps a bare pointer to this Gate, so the Gate has to live until
        // the worker has come back from it.
        return [this] {
            // Set before the lock and the wait, so a test can tell that the worker has started
            // although it is still held.
            entered = true;
            std::unique_lock<std::mutex> lock(m);
            // The predicate is checked before sleeping too, so a release() that comes first is not
            // lost.
            cv.wait(lock, [this] { return open; });
            return status;
        };
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

// Notes what the callback received and on which thread and in which frame it ran, so the tests can
// judge the hand-over afterwards.
class ServicesProbe : public Behaviour {
public:
    std::string status;
    AppInstance* app = nullptr;
    std::thread::id ranOn;
    // A value that no frame count takes, meaning that no callback has run yet.
    long long frame = -1;
    void begin() {
        // Passing *this names the owner the answer depends on; the lambda uses members, so it must
        // not run once the behaviour is destroyed.
        appServices(game()).checkDependencies(*this, [this](const std::string& s) {
            status = s;
            ranOn = std::this_thread::get_id();
            frame = game().time().frameCount;
            // Asked for only on success, so app stays null after any other status.
            if (s == AppServices::kAvailable) app = appServices(game()).defaultApp();
        });
    }
};

struct Services : ::testing::Test {
    TestGame tg{[](Registry& r) { r.add<ServicesProbe>("ServicesProbe", false); }};
    ServicesProbe* probe = nullptr;
    void SetUp() override {
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"s","components":[{"type":"ServicesProbe"}]}]})"));
        probe = tg.get<ServicesProbe>("s");
    }
};

TEST_F(Services, TheStatusIsHandedToTheGameThreadAtAFrameStart) {
    Gate gate;
    AppServices& services = appServices(tg.game());
    // Set before begin(), which starts the check, so that the worker runs the gated one.
    services.setCheck(gate.check());
    probe->begin();
    ASSERT_TRUE(waitFor([&] { return gate.entered.load(); })) << "the check never began on its worker";
    tg.frames(3);
    EXPECT_TRUE(probe->status.empty()) << "play never waits for the check";
    gate.release();
    // Waits for the result to be queued without running a frame, so the status must still be empty
    // just below.
    ASSERT_TRUE(waitFor([&] { return services.ready() == 1; })) << "the worker never finished";
    // However soon the worker finishes, the status is written only by the game thread, in a frame.
    EXPECT_TRUE(probe->status.empty());
    // Read before the frame runs; the callback must see this same number, which places it before
    // the counter moves on.
    const long long next = tg->time().frameCount;
    tg.frames(1);
    EXPECT_EQ(probe->status, "available") << "handed over at the start of the next frame";
    EXPECT_EQ(probe->ranOn, std::this_thread::get_id());
    EXPECT_EQ(probe->frame, next);
    EXPECT_EQ(probe->app, services.defaultApp());
    EXPECT_EQ(services.pending(), 0u);
}

TEST_F(Services, AFailureIsReportedWithItsStatusAndLeavesNoApp) {
    AppServices& services = appServices(tg.game());
    services.setCheck([] { return std::string("unavailable-updaterequired"); });
    probe->begin();
    ASSERT_TRUE(waitFor([&] { return services.ready() == 1; })) << "the worker never finished";
    tg.frames(1);
    EXPECT_EQ(probe->status, "unavailable-updaterequired");
    EXPECT_EQ(probe->app, nullptr);
    const auto& lines = tg->trace().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("services unavailable-updaterequired") != std::string::npos;
    }));
}

TEST_F(Services, ACheckOutlivingItsOwnerIsDropped) {
    Gate gate;
    AppServices& services = appServices(tg.game());
    services.setCheck(gate.check());
    probe->begin();
    // The owner goes while the worker is still held at the gate, so the result is certain to
    // arrive after it.
    tg->destroy(tg.byId("s"));
    tg.frames(1);
    gate.release();
    ASSERT_TRUE(waitFor([&] { return services.ready() == 1; })) << "the worker never finished";
    tg.frames(1);
    EXPECT_EQ(services.pending(), 0u) << "handed over and dropped without touching the destroyed behaviour";
}

TEST(ServicesCheck, TheDesktopCheckLooksForTheGameData) {
    TestGame good;
    // Borrows a path under the first game's folder where nothing was created.
    TestGame missing({}, good.tempDir() + "/no-such-assets");
    struct Case {
        TestGame* tg;
        const char* status;
    } cases[] = {{&good, "available"}, {&missing, "unavailable-missing"}};
    for (const Case& c : cases) {
        std::string got;
        Entity& owner = c.tg->game().createEntity("owner");
        AppServices& services = appServices(c.tg->game());
        // got lives for one round only and is captured by reference, so the frame below has to
        // deliver the status before the round ends.
        services.checkDependencies(owner, [&](const std::string& s) { got = s; });
        ASSERT_TRUE(waitFor([&] { return services.ready() == 1; })) << "the worker never finished";
        c.tg->frames(1);
        EXPECT_EQ(got, c.status);
    }
}

}  // namespace
