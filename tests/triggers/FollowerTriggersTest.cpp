// The follower triggers set their follower loose each time the ball enters.

#include <gtest/gtest.h>

#include <ostream>

#include "bosses/GlidingFollowers.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// A trigger type with the type of follower it sets loose.
struct Pair {
    const char* trigger;
    const char* follower;
};
void PrintTo(const Pair& m, std::ostream* os) { *os << m.trigger; }
const Pair pairs[] = {{"fallowo", "fallowplayer"}, {"fallowr", "fallowplayer1"}, {"fallowb", "fallowplayer2"}};

// The area reaches from -1 to 1 both ways. The ball at x = -4 and the crate beside it start well
// outside, and without gravity they stay there until the test moves them.
std::string scene(const Pair& p) {
    return R"({"entities":[
        {"id":"ball","tag":"p","position":[-4,0],"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5}]},
        {"id":"crate","tag":"box","position":[-4,3],"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5}]},
        {"id":"area","layer":"Trigger","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2]},
            {"type":")" + std::string(p.trigger) + R"(","myfallow":"#ghost"}]},
        {"id":"ghost","position":[20,5],"components":[{"type":")" + std::string(p.follower) + R"(","step":0.05}]}]})";
}

class Loose : public ::testing::TestWithParam<Pair> {};

TEST_P(Loose, TheBallEnteringSetsTheFollowerLooseEveryTime) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(scene(GetParam()), &error)) << error;
    tg.seconds(0.5);
    // Taken as the common base type, so one test body can read the flag of all three followers.
    auto& ghost = *tg.get<GlidingFollower>("ghost");

    tg.byId("crate")->transform().setPosition({0, 0, 0});  // not the ball: nothing
    tg.seconds(0.2);
    EXPECT_EQ(ghost.isfallow, 0);
    // Entering twice shows that the trigger is not used up by the first time.
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        tg.byId("ball")->transform().setPosition({0, 0, 0});
        tg.seconds(0.1);
        EXPECT_EQ(ghost.isfallow, 1);
        // Cleared by hand, so the 1 expected in the next round can only come from a new entry.
        ghost.isfallow = 0;
        // Without going back outside, the ball would stay in the area and the next round would
        // have no entry to report.
        tg.byId("ball")->transform().setPosition({-4, 0, 0});
        tg.seconds(0.1);
    }
    EXPECT_TRUE(tg->log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Members, Loose, ::testing::ValuesIn(pairs),
                         [](const auto& info) { return std::string(info.param.trigger); });

}  // namespace
