// The direction zones: they travel toward their target and the ball passing
// through one writes which way side contacts throw it, for good.

#include <gtest/gtest.h>

#include <string>

#include "support/TestGame.h"

using rs::test::TestGame;

TEST(DirectionZones, TheBallPassingWritesTheSideAndTheFlagsOutliveTheScene) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "left", "components": [{"type": "trans"}]},
      {"id": "right", "components": [{"type": "trans1"}]},
      {"id": "ball", "tag": "p"}, {"id": "crate"}]})",
                        &err))
        << err;
    // Hands the zone a trigger contact directly, with no physics step, and returns both flags as
    // two digits, leftforce first. "10" therefore means leftforce is 1 and rightforce is 0. The
    // flags are not reset between calls, so each expectation also depends on the passes before it.
    auto pass = [&](const char* zone, const char* who) {
        tg.byId(zone)->deliverContact(rs::Entity::Contact::TriggerEnter, *tg.byId(who));
        return std::to_string(tg.store().get("leftforce")) + std::to_string(tg.store().get("rightforce"));
    };
    EXPECT_EQ(pass("left", "crate"), "00") << "only the ball";
    EXPECT_EQ(pass("left", "ball"), "10");
    EXPECT_EQ(pass("right", "ball"), "01");
    EXPECT_EQ(pass("right", "crate"), "01");
    EXPECT_EQ(pass("left", "ball"), "10");
    // The second load puts a scene without zones or ball into the same TestGame. The store has to
    // carry leftforce 1 and rightforce 0 over from the last pass.
    ASSERT_TRUE(tg.load(R"({"entities": [{"id": "elsewhere"}]})", &err)) << err;
    EXPECT_EQ(tg.store().get("leftforce"), 1);
    EXPECT_EQ(tg.store().get("rightforce"), 0);
}

TEST(DirectionZones, EachTravelsTowardItsTargetByItsStepAndStopsThere) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "goal", "position": [3, 4, 12]},
      {"id": "zone", "components": [{"type": "trans1", "s1": "#goal", "step": 0.5}]}]})",
                        &err))
        << err;
    rs::Transform& t = tg.byId("zone")->transform();
    tg.frames(2, 0.02);
    // Two steps of 0.5 along the line to (3, 4, 12), 13 away.
    EXPECT_NEAR(t.position().x, 3.0f / 13, 1e-4);
    EXPECT_NEAR(t.position().y, 4.0f / 13, 1e-4);
    EXPECT_NEAR(t.position().z, 12.0f / 13, 1e-4);
    // Forty more steps of 0.5 could cover 20 units while only 12 remain, so the exact comparison
    // also catches a zone that overshoots or jitters around its target.
    tg.frames(40, 0.02);
    EXPECT_EQ(t.position(), (rs::Vec3{3, 4, 12}));
}
