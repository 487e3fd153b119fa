// Reveal triggers show their entity on every entry or on the first only; the
// path trigger sets its follower walking once.

#include <gtest/gtest.h>

#include "mechanisms/FollowPath.h"
#include "triggers/RevealTriggers.h"
#include "TriggerScene.h"

using namespace triggertest;

namespace {

struct RevealCase {
    const char* type;
    const char* field;
    bool everyEntry;
};
void PrintTo(const RevealCase& c, std::ostream* os) { *os << c.type; }

class Reveal : public ::testing::TestWithParam<RevealCase> {};

TEST_P(Reveal, ShowsItsEntityOnEntryAndAgainOnlyIfItRepeats) {
    const RevealCase& c = GetParam();
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(std::string(R"({"type":")") + c.type + R"(",")" + c.field + R"(":"#bridge"})",
                                     R"(,{"id":"bridge","active":false})" + body("crate", "box", -4, 3)),
                        &error))
        << error;
    tg.seconds(0.2);
    rs::Entity& bridge = *tg.byId("bridge");

    moveTo(tg, "crate", 0, 0);  // not the ball
    EXPECT_FALSE(bridge.activeSelf());
    enter(tg);
    EXPECT_TRUE(bridge.activeSelf());

    bridge.setActive(false);  // hidden again while the ball is away
    leave(tg);
    enter(tg);
    EXPECT_EQ(bridge.activeSelf(), c.everyEntry);
    EXPECT_TRUE(tg->log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Members, Reveal,
                         ::testing::Values(RevealCase{"appearother", "myobject", true},
                                           RevealCase{"desother", "myobject1", false}),
                         [](const auto& info) { return std::string(info.param.type); });

// The platform waits at its first point with its follower disabled until the ball enters.
TEST(FollowActive, TheFirstEntrySetsThePathFollowerWalkingOnce) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(R"({"type":"followactive","mypath":"#platform/FollowPath"})", R"(,
        {"id":"p0","position":[10,0]},{"id":"p1","position":[20,0]},
        {"id":"path","components":[{"type":"MovementPath","PathSequence":["#p0","#p1"]}]},
        {"id":"platform","position":[10,0],"components":[
            {"type":"FollowPath","enabled":false,"MyPath":"#path/MovementPath","Speed":5}]})"),
                        &error))
        << error;
    tg.seconds(0.5);
    rs::Entity& platform = *tg.byId("platform");
    EXPECT_FLOAT_EQ(platform.transform().position().x, 10);

    enter(tg);
    auto* follow = platform.get<FollowPath>();
    EXPECT_TRUE(follow->isEnabled());
    EXPECT_TRUE(tg.get<followactive>("area")->fristtime);
    tg.seconds(1);
    EXPECT_GT(platform.transform().position().x, 13);

    follow->setEnabled(false);  // stopped by something else: a second entry leaves it stopped
    leave(tg);
    enter(tg);
    EXPECT_FALSE(follow->isEnabled());
}

}  // namespace
