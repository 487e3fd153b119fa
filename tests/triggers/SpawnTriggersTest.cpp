// Spawn triggers: what appears where on the first entry of the ball, and nothing more
// on later entries; the named resources "l62" and "l6" where they stand.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "triggers/SpawnTriggers.h"
#include "TriggerScene.h"

using namespace triggertest;

namespace {

// The fire template is an entity of the scene kept under an inactive shelf; its copies are
// the active "fire" ones.
const char* fireScene = R"(,
    {"id":"shelf","active":false,"children":[{"id":"flame","tag":"fire"}]},
    {"id":"spot1","position":[6,1]},{"id":"spot2","position":[9,2]},
    {"id":"sign","position":[3,0]})";

// Positions come in the order `findAllTagged` returns the entities, and the pair test relies on
// that being the order of spawning. The template does not count, because its parent is inactive,
// so an empty list means nothing has been spawned.
std::vector<rs::Vec2> fires(TestGame& tg) {
    std::vector<rs::Vec2> out;
    for (rs::Entity* e : tg->findAllTagged("fire")) out.push_back(e->transform().position().xy());
    return out;
}

// Both circles use the same template, so one entity must serve for two separate copies. The
// trigger removes its own entity too, which is why this test has no second entry to try, unlike
// the ones below.
TEST(FireCircle, ThePairSpawnsBothCirclesTakesTheSignDownAndGoesAway) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(R"({"type":"firecircle","fire1":"#flame","fire2":"#flame","t1":"#spot1",
                                         "t2":"#spot2","signboard":"#sign"})",
                                     fireScene),
                        &error))
        << error;
    tg.seconds(0.2);
    enter(tg);
    ASSERT_EQ(fires(tg).size(), 2u);
    EXPECT_EQ(fires(tg)[0], (rs::Vec2{6, 1}));
    EXPECT_EQ(fires(tg)[1], (rs::Vec2{9, 2}));
    EXPECT_EQ(tg.byId("sign"), nullptr);
    EXPECT_EQ(tg.byId("area"), nullptr) << "no second entry can reach it";
    EXPECT_TRUE(tg->log().errors().empty());
}

// Unlike the pair, this trigger stays in the scene after firing, so `mybool` has to hold back the
// second entry. The sign is in the scene but not given to the trigger, and must be left standing.
TEST(FireCircle, TheSingleOneSpawnsOneCircleOnTheFirstEntryOnly) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(R"({"type":"firecircle1","fire1":"#flame","t1":"#spot1"})", fireScene), &error))
        << error;
    tg.seconds(0.2);
    for (int entry = 0; entry < 2; ++entry) {
        enter(tg);
        leave(tg);
    }
    ASSERT_EQ(fires(tg).size(), 1u);
    EXPECT_EQ(fires(tg)[0], (rs::Vec2{6, 1}));
    EXPECT_TRUE(tg.get<firecircle1>("area")->mybool);
    EXPECT_NE(tg.byId("sign"), nullptr);
}

// The first spawn point is left out of the scene on purpose. Its circle must be skipped, not put
// at some default place, so the one fire found is the second, at (9, 2). The log is quietened
// because a warning is expected; the trace still records it, and that is where the test looks.
TEST(FireCircle, AMissingSpawnPointIsNamedAndTheOtherCircleStillComes) {
    TestGame tg;
    tg->log().setQuiet(true);
    ASSERT_TRUE(tg.load(triggerScene(R"({"type":"firecircle","fire1":"#flame","fire2":"#flame","t2":"#spot2"})",
                                     fireScene)));
    tg.seconds(0.2);
    enter(tg);
    EXPECT_EQ(traced(tg, "'area': firecircle.t1").size(), 1u);
    ASSERT_EQ(fires(tg).size(), 1u);
    EXPECT_EQ(fires(tg)[0], (rs::Vec2{9, 2}));
}

// `fristtime` is true while the trigger is armed and false once it has fired, the reverse of the
// flag of the same name in `followactive`. The kept handle must point at the very entity found in
// the scene, not at the template.
TEST(L61, SpawnsItsTemplateAtTheGivenSpotOnceAndKeepsTheCopy) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(R"({"type":"l61","l1":"#flame","a":12,"b":3,"c":0})", fireScene), &error)) << error;
    tg.seconds(0.2);
    EXPECT_TRUE(tg.get<l61>("area")->fristtime) << "armed on start";
    for (int entry = 0; entry < 2; ++entry) {
        enter(tg);
        leave(tg);
    }
    ASSERT_EQ(fires(tg).size(), 1u);
    EXPECT_EQ(fires(tg)[0], (rs::Vec2{12, 3}));
    auto& trigger = *tg.get<l61>("area");
    EXPECT_FALSE(trigger.fristtime);
    EXPECT_EQ(trigger.l1copy.get(), tg->findTagged("fire"));
}

// Type and resource are separate columns because they need not match: `NewBehaviourScript` spawns
// "l6".
struct ResourceCase {
    const char* type;
    const char* resource;
};
void PrintTo(const ResourceCase& c, std::ostream* os) { *os << c.type; }

class Resource : public ::testing::TestWithParam<ResourceCase> {};

// The resource's copy stands where its template places it, as the game's own template does.
TEST_P(Resource, SpawnsTheNamedResourceWhereItStandsOnTheFirstEntryOnly) {
    const ResourceCase& c = GetParam();
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(std::string(R"({"type":")") + c.type + R"("})"), &error)) << error;
    tg.seconds(0.2);
    // Fetching the trigger as `ResourceSpawn` lets one test body read `fristtime` and `zvoice` for
    // both types.
    auto& trigger = *tg.get<ResourceSpawn>("area");
    enter(tg);
    rs::Entity* copy = trigger.zvoice.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(trigger.fristtime);
    leave(tg);
    enter(tg);
    EXPECT_EQ(trigger.zvoice.get(), copy) << "no second copy";
    // A reference copy, spawned from the same resource, supplies the expected position, so the
    // test holds no coordinates of its own. It comes after the check for a second copy and so
    // cannot disturb it.
    rs::Entity* placed = tg->spawnAsPlaced(tg->resource(c.resource));  // where the resource stands
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(copy->transform().position(), placed->transform().position());
    EXPECT_TRUE(tg->log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Members, Resource,
                         ::testing::Values(ResourceCase{"l62", "l62"}, ResourceCase{"NewBehaviourScript", "l6"}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
