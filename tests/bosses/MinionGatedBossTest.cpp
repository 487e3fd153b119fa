// The minion-gated boss and its minions: hits while it rolls, one gate and one minion per
// hit, the guarded boss that hurts, the minion's death that arms it again, the seventh hit
// and the timer circle, and a fight that cannot stall when a minion is lost or missing.

#include <gtest/gtest.h>

#include "GateBossScene.h"
#include "bosses/MinionGatedBoss.h"
#include "platform/anim/Animator.h"

using namespace gatebosstest;

namespace {

// The boss weightless at the origin (contacts are delivered by hand), its seven icons, the
// way block, six inactive minions far apart, markers and a timer circle out of the way.
std::string fight(const std::string& bossFields = "") {
    // The entities that follow are each added with a leading comma, so levelBase() has to supply
    // at least one entity and end without a comma.
    std::string s = R"({"entities":[)" + levelBase();
    std::string icons, minions;
    // One pass builds two lists: the icon entities go straight into the scene, while the boss's
    // references to them wait in icons until its own component is written.
    for (int k = 1; k <= 7; ++k) {
        const std::string n = std::to_string(k);
        s += R"(,{"id":"f)" + n + R"("})";
        icons += R"(,"f)" + n + R"(":"#f)" + n + R"(")";
    }
    // For k = 1 this gives the boss "z1":"#z1" and a "lag1" that points into #gate1 at the
    // component type gateTypes[0], so gateTypes needs at least six entries in gate order.
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        minions += R"(,"z)" + n + R"(":"#z)" + n + R"(","lag)" + n + R"(":"#gate)" + n + "/" + gateTypes[k - 1] + R"(")";
        // The minions stand at x = 110, 120 and so on to 160, well away from the boss at the
        // origin. They start inactive, so a test can tell which hit freed which one.
        s += R"(,{"id":"z)" + n + R"(","active":false,"position":[)" + std::to_string(100 + 10 * k) +
             R"(,0],"components":[{"type":"RigidBody","gravityScale":0},
                {"type":"PolygonCollider","points":[[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]]},
                {"type":"Animator"},{"type":"AudioSource"},
                {"type":"zboss1","mydes":"zdie","moveforce":3,"orgzom":"#z)" + n + R"(","myboss":"#boss/bossno1"}]})";
    }
    // bossFields comes last in the boss component and must begin with a comma. A key repeated
    // there follows the normal one, and the test of the absent minion counts on the later of the
    // two winning.
    s += R"(,{"id":"boss","components":[{"type":"RigidBody","gravityScale":0},
            {"type":"PolygonCollider","points":[[-1,-1],[1,-1],[1,1],[-1,1]]},
            {"type":"Animator"},{"type":"AudioSource"},
            {"type":"bossno1","mydes":"bosshit","moveforce":20,"orgzom":"#boss","wayblock":"#way")" +
         icons + minions + bossFields + R"(}]},
        {"id":"way"},
        {"id":"mark-l","tag":"l","position":[-60,60]},{"id":"mark-r","tag":"r","position":[60,60]},
        {"id":"ring","tag":"timercircle","position":[0,90]}]})";
    return s;
}

// The result is dereferenced without a check, so call this only while the boss still exists; once
// it may have died, ask byId instead.
bossno1& boss(TestGame& tg) { return *tg.get<bossno1>("boss"); }

// A fatal assertion in here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
void ready(TestGame& tg, const std::string& bossFields = "") {
    std::string error;
    ASSERT_TRUE(tg.load(fight(bossFields), &error)) << error;
    tg.seconds(0.6);  // the boss knows the ball after 0.3 s
}

// A minion is let loose with its hit; 0.6 s later it knows the ball, and a stomp kills it.
void stompMinion(TestGame& tg, int k) {
    const std::string id = "z" + std::to_string(k);
    // The minion must already be active. The second wait outlasts its death of about a second, so
    // on return it is gone and the boss is armed for the next hit.
    tg.seconds(0.6);
    touch(tg, id, /*grounded=*/false);
    tg.seconds(1.1);
}

TEST(MinionGatedBoss, EachHitOpensItsOwnGateAndFreesItsOwnMinionUntilTheSeventhKillsIt) {
    TestGame tg;
    // A stale count is stored before the scene loads, to show that loading the fight resets it.
    tg.store().set("lagcounternew", 5);
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    EXPECT_EQ(tg.store().get("lagcounternew"), 0) << "a new attempt counts from 0";
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("hit " + std::to_string(k));
        // Each round needs the boss armed, or the touch would count as one on a guarded boss and
        // the later checks would fail for the wrong reason.
        ASSERT_EQ(boss(tg).stopit, 1);
        touch(tg, "boss", /*grounded=*/false);
        EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
        EXPECT_EQ(tg.store().get("lagcounternew"), k);
        EXPECT_EQ(boss(tg).stopit, 0) << "guarded";
        for (int j = 1; j <= 7; ++j) EXPECT_EQ(active(tg, "f" + std::to_string(j)), j > k) << "icon " << j;
        // Opened gates stay open, but only the current minion is active: at k = 3, gates 1 to 3
        // are open while z1 and z2 are already dead. The check relies on active() giving false for
        // an entity that is gone.
        for (int j = 1; j <= 6; ++j) {
            const std::string n = std::to_string(j);
            EXPECT_EQ(tg.get<BossGate>("gate" + n)->destroyit, j <= k ? 1 : 0) << "gate " << j;
            EXPECT_EQ(active(tg, "z" + n), j == k) << "minion " << j;
        }
        stompMinion(tg, k);
        EXPECT_EQ(tg.byId("z" + std::to_string(k)), nullptr) << "the stomped minion is gone";
        EXPECT_EQ(boss(tg).stopit, 1) << "its death arms the boss";
    }
    // Six boss hits came before this as well, so the total also shows that an ordinary hit on the
    // boss pays no star.
    EXPECT_EQ(tg.store().get("star"), 6) << "a star for every minion stomped in the air";
    EXPECT_EQ(tg.byId("bars6"), nullptr) << "every gate opened";

    touch(tg, "boss", false);
    EXPECT_FALSE(active(tg, "f7"));
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("boss1"), 1);
    // 0.9 s and then 0.2 s more bracket the one-second death from both sides.
    tg.seconds(0.9);
    ASSERT_NE(tg.byId("boss"), nullptr) << "it dies for a second";
    tg.seconds(0.2);
    EXPECT_EQ(tg.byId("boss"), nullptr);
    EXPECT_EQ(tg.byId("way"), nullptr) << "the way on opens with it";
    EXPECT_EQ(tg.store().get("life1"), 3) << "no heart lost";
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST(MinionGatedBoss, StompingItWhileGuardedBouncesTheBallCostsAHeartAndDoesNotCount) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    // The first minion is still alive this soon, so the second touch finds the boss guarded.
    tg.seconds(0.1);
    touch(tg, "boss", false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    EXPECT_EQ(tg.store().get("lagcounternew"), 1);
    EXPECT_TRUE(active(tg, "f2"));
    EXPECT_EQ(tg.get<BossGate>("gate2")->destroyit, 0);
    tg.seconds(0.4);
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_FALSE(active(tg, "h3"));
}

// ballX is the ball's offset from the boss; lifeAfter is what remains of three hearts.
struct SideCase {
    const char* name;
    float ballX;
    rs::Vec2 push;
    int lifeAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SideCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class MinionGatedBossSide : public ::testing::TestWithParam<SideCase> {};

// Rolling or guarded, a grounded ball is pushed away from the boss and loses a heart.
TEST_P(MinionGatedBossSide, AGroundedBallIsThrownAwayFromTheBoss) {
    const SideCase c = GetParam();
    // Each state gets its own game, so both start from three hearts and a count of zero.
    for (bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "guarded" : "vulnerable");
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(ready(tg));
        if (guarded) {
            touch(tg, "boss", false);
            tg.seconds(0.05);
        }
        // The boss has been rolling since the load, so the ball is placed relative to where it is
        // now. The ball is 5 above it, yet the grounded flag makes this a side hit.
        rs::Vec3 b = at(tg, "boss").transform().position();
        at(tg, "ball").transform().setPosition({b.x + c.ballX, b.y + 5, 0});
        touch(tg, "boss", true);
        EXPECT_EQ(ballForce(tg), c.push);
        tg.seconds(0.4);
        EXPECT_EQ(tg.store().get("life1"), c.lifeAfter);
        EXPECT_EQ(tg.store().get("lagcounternew"), guarded ? 1 : 0) << "a side hit is no hit";
    }
}

// The push follows the sign of the offset: -3 throws the ball left with -2700, 3 throws it right.
// At 0 there is no side to choose, so neither push nor heart loss is expected.
INSTANTIATE_TEST_SUITE_P(Sides, MinionGatedBossSide,
                         ::testing::Values(SideCase{"BallLeft", -3, {-2700, 2300}, 2},
                                           SideCase{"BallRight", 3, {2700, 2300}, 2},
                                           SideCase{"SameX", 0, {0, 0}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MinionGatedBoss, AGuardedBossStandsStillAndRollsOnTheWayItWent) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    enters(tg, "boss", "mark-r");  // now rolling left
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(-20, 0));
    touch(tg, "boss", false);
    // Read after the hit, so turning done while still rolling is not counted.
    const float before = at(tg, "boss").transform().localRotation;
    tg.frames(3, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(0, 0));
    EXPECT_EQ(at(tg, "boss").transform().localRotation, before) << "no turning while guarded";
    EXPECT_TRUE(boss(tg).mn) << "the drive flags are kept";
    stompMinion(tg, 1);
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(-20, 0));
    const float after = at(tg, "boss").transform().localRotation;
    tg.frames(1, 0.02);
    // Rolling left turns it by a positive 0.9 in one 0.02 s step.
    EXPECT_NEAR(at(tg, "boss").transform().localRotation - after, 0.9f, 1e-4);
}

TEST(MinionGatedBoss, ATimerCircleKillsItAtAnyCountAndLeavesIconsAndGatesAsTheyAre) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    stompMinion(tg, 1);
    touch(tg, "boss", false);  // hit 2: guarded
    tg.seconds(0.05);
    enters(tg, "boss", "ring");
    // The second entry falls within the death and must not pay again: the star total below allows
    // one for the boss.
    enters(tg, "boss", "ring");
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("boss1"), 1);
    touch(tg, "boss", false);  // landing on the dying boss
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0));
    tg.seconds(1.1);
    EXPECT_EQ(tg.byId("boss"), nullptr);
    EXPECT_EQ(tg.byId("way"), nullptr);
    EXPECT_EQ(tg.store().get("life1"), 3) << "the dying boss hurts nobody";
    EXPECT_EQ(tg.store().get("lagcounternew"), 2);
    EXPECT_TRUE(active(tg, "f3"));
    EXPECT_TRUE(active(tg, "f7"));
    EXPECT_EQ(tg.get<BossGate>("gate3")->destroyit, 0);
    EXPECT_EQ(tg.store().get("star"), 2) << "the minion's star and one for the boss (the ball was in the air)";
}

TEST(MinionGatedBoss, AMinionTakenByATimerCircleArmsTheBossAsAStompDoes) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    // A stomp needs a longer wait until the minion knows the ball; the timer circle works without
    // that.
    tg.seconds(0.1);
    enters(tg, "z1", "ring");
    EXPECT_EQ(tg.get<rs::Animator>("z1")->getInteger("zstate"), 1);
    tg.seconds(0.9);
    EXPECT_EQ(boss(tg).stopit, 0) << "armed at the end of the minion's death";
    tg.seconds(0.2);
    EXPECT_EQ(boss(tg).stopit, 1);
    EXPECT_EQ(tg.byId("z1"), nullptr);
}

TEST(MinionGatedBoss, AMinionKilledWhileTheBossRollsLeavesItRolling) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    // The minion is woken by hand, with no hit on the boss, so its death reports to a boss that is
    // already armed.
    at(tg, "z1").setActive(true);
    tg.frames(1);
    enters(tg, "z1", "ring");
    tg.seconds(1.1);
    EXPECT_EQ(boss(tg).stopit, 1);
    EXPECT_EQ(tg.store().get("lagcounternew"), 0);
}

TEST(MinionGatedBoss, ASecondLandingOnADyingMinionPaysNoSecondStar) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    tg.seconds(0.6);
    touch(tg, "z1", false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    // Still within the minion's one-second death, so this landing gives neither bounce nor star.
    tg.seconds(0.1);
    touch(tg, "z1", false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0));
    tg.seconds(1.2);
    EXPECT_EQ(tg.store().get("star"), 1);
}

// A minion that leaves the fight without dying (a fall out of the arena) must not freeze it for good.
TEST(MinionGatedBoss, AMinionLostWithoutItsDeathArmsTheBoss) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    tg.seconds(0.5);
    // Proves the guard was up, so the change two frames later can only come from losing the
    // minion.
    ASSERT_EQ(boss(tg).stopit, 0);
    // Destroying the entity directly skips the minion's own death, which is what normally arms the
    // boss.
    tg->destroy(&at(tg, "z1"));
    tg.frames(2);
    EXPECT_EQ(boss(tg).stopit, 1);
}

TEST(MinionGatedBoss, AHitWithNoMinionToFreeItIsReportedAndTheBossRollsOn) {
    TestGame tg;
    // Sets the second minion's reference to null over the one the scene already gave.
    ASSERT_NO_FATAL_FAILURE(ready(tg, R"(,"z2":null)"));
    touch(tg, "boss", false);
    stompMinion(tg, 1);
    touch(tg, "boss", false);
    EXPECT_EQ(tg.store().get("lagcounternew"), 2);
    EXPECT_EQ(tg.get<BossGate>("gate2")->destroyit, 1);
    // No time passes between the touch and this check, so the boss must be armed within the hit
    // itself.
    EXPECT_EQ(boss(tg).stopit, 1);
    ASSERT_EQ(tg->log().errors().size(), 1u);
    EXPECT_NE(tg->log().errors()[0].find("'boss': bossno1.z2"), std::string::npos) << tg->log().errors()[0];
}

}  // namespace
