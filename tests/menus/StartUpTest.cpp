// What prepares the app: the first-run wipe (once, guarded by "vimdo"), the advertising
// entity kept once across scenes, the banner set-up, and the app-services check whose
// result reaches the game thread.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/StartUp.h"
#include "platform/core/Game.h"
#include "platform/services/Ads.h"
#include "platform/services/AppServices.h"
#include "support/TestGame.h"
#include "support/WaitFor.h"

using rs::test::TestGame;

namespace {

// Pastes the entity objects into the outer document as they stand, so several must come already
// joined by commas. Nothing is checked here; the callers assert the result of load() instead.
std::string scene(const std::string& entities) { return R"({"entities":[)" + entities + "]}"; }

// Writes a key as it starts, like any behaviour of the first scene that writes at start.
class StartWriter : public rs::Behaviour {
public:
    // If the wipe ran after this start, the key would be gone, so finding "written" at 7 later
    // shows that the wipe came first.
    void onStart() override { store().set("written", 7); }
};

// Handed to the TestGame constructor so that a scene can name "StartWriter" as a component type. A
// game that loads no such scene can do without it.
void registerWriter(rs::Registry& r) { r.add<StartWriter>("StartWriter", false); }

// The first scene of the app, as "star" orders it: the wipe first, then the rest.
const std::string kFirstScene = scene(R"({"id":"firstrun","components":[{"type":"PlayerPrefdelete"}]},
    {"id":"menu","components":[{"type":"StartWriter"}]})");

// Each test gets a database file named after itself. The games of one test open that same path one
// after the other, which stands for separate runs of the app on one device.
struct Store : ::testing::Test {
    std::string path = ::testing::TempDir() + "rollstomp-firstrun-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db";
    // Runs after the test body has returned, so its games are already destroyed. A file left
    // behind would still hold "vimdo" at the next run, and the wipe under test would be skipped.
    // Removing a file that doesn't exist only returns an error, which is ignored.
    void TearDown() override {
        for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::remove((path + suffix).c_str());
    }
};

TEST_F(Store, AFreshInstallIsWipedOnceAndWhatItsFirstSceneWritesIsKept) {
    {
        // The inner block destroys this game before the next one opens the same file.
        TestGame earlier({}, RS_SOURCE_DIR "/assets", path);  // an earlier build left keys, no "vimdo"
        earlier.store().set("level3", 2);
        earlier.store().set("selection", 4);
        earlier.store().set("totallives", 1);
    }
    {
        TestGame first(registerWriter, RS_SOURCE_DIR "/assets", path);
        ASSERT_TRUE(first.load(kFirstScene));
        first.frames(2);
        // The whole store is compared, so any key left by the earlier build fails the test, not
        // just the three set above.
        EXPECT_EQ(first.store().all(), (std::vector<std::pair<std::string, int32_t>>{{"vimdo", 1}, {"written", 7}}));
        first.store().set("level1", 3);  // then the player plays
    }
    TestGame second(registerWriter, RS_SOURCE_DIR "/assets", path);
    ASSERT_TRUE(second.load(kFirstScene));
    second.frames(2);
    // "level1" is the telling key: a second wipe would lose it, while "vimdo" and "written" would
    // simply be written again.
    EXPECT_EQ(second.store().all(),
              (std::vector<std::pair<std::string, int32_t>>{{"level1", 3}, {"vimdo", 1}, {"written", 7}}))
        << "\"vimdo\" is 1: nothing is deleted again";
}

struct StartUp : ::testing::Test {
    TestGame tg;
    const std::vector<std::string>& requests() { return rs::ads(tg.game()).requests(); }
};

const std::string kAdsScene = scene(R"({"id":"ads","tag":"adsobject","components":[{"type":"adsdes"},{"type":"adcallstart"}]})");

TEST_F(StartUp, TheBannerSetUpCountsTheAdTurnsAgainAndShowsTheTopBanners) {
    // A count left from before, so that the 0 below shows a reset and not just a key that was
    // never set.
    tg.store().set("isshowads", 5);
    ASSERT_TRUE(tg.load(kAdsScene));
    tg.frames(1);
    EXPECT_EQ(tg.store().get("isshowads"), 0);
    // The order counts too: the old banners are hidden before the two top ones are asked for.
    EXPECT_EQ(requests(), (std::vector<std::string>{"banners-hidden", "banner-top-left", "banner-top-right"}));
}

TEST_F(StartUp, ReturningToTheSceneOfTheAdsEntityKeepsTheFirstOneOnly) {
    ASSERT_TRUE(tg.load(kAdsScene, nullptr, "star"));
    tg.frames(1);
    // Kept across two loads but compared only by address, so the checks below stay valid even if
    // the entity were destroyed.
    rs::Entity* first = tg->findTagged("adsobject");
    // This scene has no ads entity of its own, so whatever the tag finds must have been carried
    // over.
    ASSERT_TRUE(tg.load(scene(""), nullptr, "elsewhere"));
    tg.frames(1);
    EXPECT_EQ(tg->findAllTagged("adsobject"), std::vector<rs::Entity*>{first}) << "kept across a load";
    ASSERT_TRUE(tg.load(kAdsScene, nullptr, "star"));
    tg.frames(2);
    EXPECT_EQ(tg->findAllTagged("adsobject"), std::vector<rs::Entity*>{first});
    // The first entity asked once. A second one that reached its start would make this 2.
    EXPECT_EQ(rs::ads(tg.game()).count("banner-top-left"), 1) << "the newcomer is gone before its start";
}

struct ServicesCase {
    const char* status;
    bool available;
};

// TEST_P needs the fixture and the parameter in one class, hence the two bases.
class ServicesStart : public StartUp, public ::testing::WithParamInterface<ServicesCase> {};

TEST_P(ServicesStart, TheCheckIsHandedToTheGameThreadAndPlayNeverWaits) {
    const ServicesCase& c = GetParam();
    rs::AppServices& services = rs::appServices(tg.game());
    // Set before the scene is loaded, so the component finds this check when it asks. The lambda
    // owns its copy of the status, because it runs on the worker thread.
    services.setCheck([status = std::string(c.status)] { return status; });
    ASSERT_TRUE(tg.load(scene(R"({"id":"services","components":[{"type":"servicesintiation"}]})")));
    tg.frames(1);
    servicesintiation& s = *tg.get<servicesintiation>("services");
    // Waits without running a frame, so the finished status stays queued and the checks below see
    // the moment before it is delivered.
    ASSERT_TRUE(rs::test::waitFor([&] { return services.ready() == 1; })) << "the check never finished";
    EXPECT_EQ(s.app.get(), nullptr) << "the worker hands its status over, it does not act";
    EXPECT_TRUE(tg->log().errors().empty());
    // This frame takes the status off the queue on the game thread; only then may the app object
    // or the error appear.
    tg.frames(1);
    EXPECT_EQ(services.pending(), 0u);
    EXPECT_EQ(s.app.get() != nullptr, c.available);
    if (c.available) {
        EXPECT_TRUE(tg->log().errors().empty());
    } else {
        // An assertion rather than an expectation, because the next line reads the first element.
        ASSERT_EQ(tg->log().errors().size(), 1u);
        EXPECT_NE(tg->log().errors()[0].find(c.status), std::string::npos) << tg->log().errors()[0];
    }
    tg.frames(30);
    EXPECT_EQ(tg->log().errors().size(), c.available ? 0u : 1u) << "logged once; the game runs on";
}

INSTANTIATE_TEST_SUITE_P(Statuses, ServicesStart,
                         ::testing::Values(ServicesCase{"available", true}, ServicesCase{"unavailable-missing", false},
                                           ServicesCase{"unavailable-updating", false}),
                         [](const auto& info) {
                             std::string n = info.param.status;
                             // GoogleTest allows no dashes in parameter names:
                             // "unavailable-missing" becomes "unavailablemissing".
                             std::erase(n, '-');
                             return n;
                         });

}  // namespace
