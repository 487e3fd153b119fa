// The switch-armed boss: armed only by both pads 0.9 s after they are stepped on, shown on
// the lamps, hit by a stomp while armed and disarmed 0.7 s later, hurting the ball
// otherwise, seven hits or the ring killing it.

#include <gtest/gtest.h>

#include "bosses/SwitchBoss.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "play/GameManger.h"
#include "SwitchFightScene.h"

using namespace switchfight;

namespace {

// The marker contacts in RollsBetweenItsMarkers read this `moveforce` of 12 back as a step force
// of 12 or -12. The ids f1 to f7 exist because the tests ask `scene` for 7 icons; a smaller count
// would leave some of these references without an entity.
const char* kBoss = R"({"type":"boss4","mydes":"bossbump","moveforce":12,"orgzom":"#boss","lastend":"#lastend",
    "rscript":"#redlamp/reds","gscript":"#greenlamp/greens",
    "f1":"#f1","f2":"#f2","f3":"#f3","f4":"#f4","f5":"#f5","f6":"#f6","f7":"#f7"})";

// A failed ASSERT returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well.
void ready(TestGame& tg) {
    std::string error;
    ASSERT_TRUE(tg.load(scene("boss4", kBoss, 7), &error)) << error;
    tg.seconds(1.1);  // the boss knows the ball
}

boss4& boss(TestGame& tg) { return *tg.get<boss4>("boss"); }

int lamp(TestGame& tg, const char* id, const char* param) { return tg.get<rs::Animator>(id)->getInteger(param); }

struct PadCase {
    const char* name;
    bool red, green;
    bool armed;
};

class Boss4Pads : public ::testing::TestWithParam<PadCase> {};

TEST_P(Boss4Pads, ArmTheBossOnlyBothTogetherAndShowOnTheLamps) {
    const PadCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    if (c.red) step(tg, "redpad");
    if (c.green) step(tg, "greenpad");
    // 0.85 s and then 0.1 s more put the two readings at 0.85 and 0.95 s, one on each side of the
    // 0.9 s delay. Shortening the first wait or lengthening the second would let a wrong delay
    // pass.
    tg.seconds(0.85);
    EXPECT_EQ(boss(tg).redoff, 0) << "a pad comes on 0.9 s after the step";
    EXPECT_EQ(boss(tg).greenoff, 0);
    tg.seconds(0.1);
    EXPECT_EQ(boss(tg).redoff, c.red ? 1 : 0);
    EXPECT_EQ(boss(tg).greenoff, c.green ? 1 : 0);
    EXPECT_EQ(boss(tg).rgoff, c.armed ? 1 : 0);
    EXPECT_EQ(lamp(tg, "redlamp", "redoff"), c.red ? 1 : 0);
    EXPECT_EQ(lamp(tg, "greenlamp", "greenoff"), c.green ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Boss4, Boss4Pads,
                         ::testing::Values(PadCase{"None", false, false, false}, PadCase{"RedOnly", true, false, false},
                                           PadCase{"GreenOnly", false, true, false}, PadCase{"Both", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boss4, OnlyTheBallPressesAPad) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    // This is the same trigger contact that `step` delivers, but from an entity without the ball's
    // tag, so the pad has to tell the two apart by what touched it.
    at(tg, "redpad").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "lastend"));
    tg.seconds(1);
    EXPECT_EQ(boss(tg).redoff, 0);
}

TEST(Boss4, AnArmedStompIsAHitThatBouncesTakesAnIconAndDisarms) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    ASSERT_NO_FATAL_FAILURE(arm<boss4>(tg));
    tg.store().set("life1", 3);

    // `touch` returns the growth of the pending force, so force left over from an earlier contact
    // does not disturb the comparison.
    EXPECT_EQ(touch(tg, /*grounded=*/false), rs::Vec2(0, 3550));
    EXPECT_EQ(tg.store().get("zhcounter"), 1);
    EXPECT_TRUE(gone(tg, "f1"));
    EXPECT_FALSE(gone(tg, "f2"));
    EXPECT_EQ(played(tg, "bossbump"), 1);

    tg.seconds(0.4);
    EXPECT_EQ(touch(tg, false), rs::Vec2(0, 3550)) << "still armed: a second stomp within 0.7 s is a hit";
    EXPECT_EQ(tg.store().get("zhcounter"), 2);
    EXPECT_TRUE(gone(tg, "f2"));

    // The clock now stands at 0.4 + 0.35 = 0.75 s after the first stomp but just 0.35 s after the
    // second. The boss being disarmed here shows that the second hit did not push the disarm back.
    tg.seconds(0.35);
    EXPECT_EQ(boss(tg).rgoff, 0);
    EXPECT_EQ(boss(tg).redoff, 0);
    EXPECT_EQ(boss(tg).greenoff, 0);
    // The lamps get one more frame to take over the boss's new values before they are read.
    tg.frames(1);
    EXPECT_EQ(lamp(tg, "redlamp", "redoff"), 0);
    EXPECT_EQ(lamp(tg, "greenlamp", "greenoff"), 0);
    EXPECT_EQ(tg.store().get("life1"), 3) << "hits never hurt";
}

TEST(Boss4, APadPressedBeforeADisarmEndsOnAfterIt) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    ASSERT_NO_FATAL_FAILURE(arm<boss4>(tg));
    touch(tg, false);
    tg.seconds(0.5);
    // Counted from the stomp, the pad is stepped on at 0.5 s, the disarm comes at 0.7 s, the pad
    // comes on at 1.4 s and the check runs at 1.5 s. The disarm must therefore not cancel a step
    // that is still waiting.
    step(tg, "redpad");  // on again 0.9 s later, after the disarm at 0.7 s
    tg.seconds(1);
    EXPECT_EQ(boss(tg).redoff, 1);
    EXPECT_EQ(boss(tg).rgoff, 0) << "one pad does not arm";
}

class Boss4Hurts : public ::testing::TestWithParam<HurtCase> {};

TEST_P(Boss4Hurts, EveryContactButAnArmedStompPushesTheBallAndCostsAHeart) {
    const HurtCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    rs::Vec2 force;
    // The force comes back through a reference because gtest allows ASSERT macros only in
    // functions that return void, and `meet` uses one while arming.
    ASSERT_NO_FATAL_FAILURE(meet<boss4>(tg, c, force));
    EXPECT_EQ(force, c.force);
    EXPECT_EQ(tg.store().get("zhcounter"), 0);
    // The heart is taken some time after the contact, so the lives are read after 0.4 s, when a
    // second report from the same stomp would have shown too.
    tg.seconds(0.4);
    EXPECT_EQ(tg.store().get("life1"), 2) << "one heart, though an unarmed stomp reports twice";
    EXPECT_FALSE(tg.byId("hh3")->activeSelf());
}

// The sign of x follows the side the ball stands on: -10 gives -2700, 10 gives 2700. In the air
// the bounce of 3550 and the push of 2300 add up to 5850; on the ground the push comes alone,
// armed or not.
INSTANTIATE_TEST_SUITE_P(
    Boss4, Boss4Hurts,
    ::testing::Values(HurtCase{"UnarmedStompLeft", false, false, -10, {-2700, 3550 + 2300}},
                      HurtCase{"UnarmedStompRight", false, false, 10, {2700, 3550 + 2300}},
                      HurtCase{"GroundedUnarmed", false, true, -10, {-2700, 2300}},
                      HurtCase{"GroundedArmed", true, true, 10, {2700, 2300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Boss4, SevenHitsKillItAndAStompInItsLastMomentOnlyCounts) {
    TestGame tg;
    // The stale count is stored before the level loads, so a 0 afterwards can come only from the
    // start of the fight.
    tg.store().set("zhcounter", 5);
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    EXPECT_EQ(tg.store().get("zhcounter"), 0) << "a new fight counts from 0";
    for (int k = 1; k <= 7; ++k) {
        ASSERT_NO_FATAL_FAILURE(arm<boss4>(tg));
        touch(tg, false);
        // All seven icons are checked after each hit: after hit 3, f1 to f3 are gone and f4 to f7
        // still stand.
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(gone(tg, "f" + std::to_string(i)), i <= k) << "after hit " << k;
        // 0.75 s lets the 0.7 s disarm pass before the next round arms the boss again. The last
        // round skips the wait, so the times below count from the killing hit.
        if (k < 7) tg.seconds(0.75);
    }
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 1);
    const int starsBefore = tg.store().get("star");
    tg.seconds(0.2);
    // 0.2 s after the killing hit the boss is still armed, so this stomp bounces the ball and
    // raises the count to 8, although no icon is left to take.
    EXPECT_EQ(touch(tg, false), rs::Vec2(0, 3550));
    EXPECT_EQ(tg.store().get("zhcounter"), 8);
    tg.seconds(0.15);
    EXPECT_EQ(tg.store().get("star"), starsBefore + 1) << "the manager's stomp reward, the ball in the air";
    // 0.2 + 0.15 + 0.2 s makes 0.55 s since the killing hit; the 0.5 s below brings it to 1.05 s,
    // when boss and `lastend` have been removed.
    tg.seconds(0.2);
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("boss")->isEnabled()) << "no longer solid after 0.5 s";
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("boss"), nullptr);
    EXPECT_EQ(tg.byId("lastend"), nullptr);
}

TEST(Boss4, TheRingKillsItAtAnyCountAndLeavesTheIcons) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    ASSERT_NO_FATAL_FAILURE(arm<boss4>(tg));
    // One ordinary hit first leaves the count at 1 and f1 taken, so the ring's kill clearly does
    // not depend on seven hits.
    touch(tg, false);
    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "ring"));
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 1);
    tg.seconds(1.1);
    EXPECT_EQ(tg.byId("boss"), nullptr);
    EXPECT_EQ(tg.byId("lastend"), nullptr);
    EXPECT_TRUE(gone(tg, "f1"));
    for (int i = 2; i <= 7; ++i) EXPECT_FALSE(gone(tg, "f" + std::to_string(i)));
}

TEST(Boss4, RollsBetweenItsMarkers) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    EXPECT_TRUE(boss(tg).mu);
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(12, 0));
    // The markers stand 80 units above the boss's path, so the turn has to be delivered by hand. A
    // fresh 0.02 s frame must follow, since `lastStepForce` still holds the force of the step
    // before the turn.
    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "mark-r"));
    EXPECT_FALSE(boss(tg).mu);
    EXPECT_TRUE(boss(tg).mn);
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(-12, 0));
}

TEST(Boss4, APadNamingSomethingElseSaysSoAndArmsNothing) {
    TestGame tg;
    std::string json = scene("boss4", kBoss, 7);
    const std::string from = R"("boss1script":"#boss/boss4")";
    // `find` stops at the first match, which is the red pad's field because `scene` writes that
    // pad first; the green pad keeps its proper boss. If the text in `scene` changes and nothing
    // matches, `replace` throws std::out_of_range and the test fails loudly.
    json.replace(json.find(from), from.size(), R"("boss1script":"#gm/GameManger")");
    ASSERT_TRUE(tg.load(json));
    tg.seconds(1.1);
    bool said = false;
    for (const auto& line : tg->trace().lines()) said |= line.find("redpad") != std::string::npos &&
                                                         line.find("boss1script") != std::string::npos;
    EXPECT_TRUE(said) << "the warning names the pad and its field";
    step(tg, "redpad");
    tg.seconds(1);
    EXPECT_EQ(boss(tg).redoff, 0);
}

}  // namespace
