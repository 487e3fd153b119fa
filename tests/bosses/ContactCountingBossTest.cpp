// The contact-counting boss: every touch counts and throws the ball up, odd counts open
// a gate, free a minion and freeze it, a minion's death sets it rolling, the icons, the
// death past 11 with its score key, the side keys' hearts, and the fallbacks: a destroyed
// player reference, hearts at 0, two raises in one step.

#include <gtest/gtest.h>

#include "GateBossScene.h"
#include "bosses/ContactCountingBoss.h"
#include "platform/anim/Animator.h"
#include "play/GameManger.h"

using namespace gatebosstest;

namespace {

// The boss weightless at the origin, its icons, its six minions far apart, a spare body
// the scene's `playerbody` may name.
std::string fight(const std::string& bossFields = R"(,"playerbody":"#ball/RigidBody")") {
    std::string s = R"({"entities":[)" + levelBase();
    std::string refs;
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        s += R"(,{"id":"f)" + n + R"("},{"id":"fz)" + n + R"(","position":[)" + std::to_string(100 + 10 * k) +
             R"(,0],"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
                {"type":"Animator"},{"type":"AudioSource"},
                {"type":"zombiscriptforboss3","myclip":"zdie","myboss3":"#boss/boss3","orgzom":"#fz)" + n + R"("}]})";
        refs += R"(,"f)" + n + R"(":"#f)" + n + R"(","fz)" + n + R"(":"#fz)" + n + R"(","lag)" + n + R"(":"#gate)" + n +
                "/" + gateTypes[k - 1] + R"(")";
    }
    s += R"(,{"id":"boss","components":[{"type":"RigidBody","gravityScale":0},
            {"type":"PolygonCollider","points":[[-1,-1],[1,-1],[1,1],[-1,1]]},{"type":"Animator"},
            {"type":"boss3","orgzom":"#boss")" +
         refs + bossFields + R"(}]},
        {"id":"spare","position":[-40,0],"components":[{"type":"RigidBody","gravityScale":0}]},
        {"id":"mark-l","tag":"l","position":[-60,60]},{"id":"mark-r","tag":"r","position":[60,60]}]})";
    return s;
}

boss3& boss(TestGame& tg) { return *tg.get<boss3>("boss"); }

void ready(TestGame& tg, const std::string& fields = R"(,"playerbody":"#ball/RigidBody")") {
    std::string error;
    ASSERT_TRUE(tg.load(fight(fields), &error)) << error;
    tg.frames(2);
}

// What the boss's minion does at the end of its death, for a test that needs it in a given step.
void minionDies(TestGame& tg) {
    boss(tg).stopit = 1;
    tg.store().set("mylagcounter", tg.store().get("mylagcounter") + 1);
}

int gatesOpen(TestGame& tg) {
    int n = 0;
    for (int k = 1; k <= 6; ++k) n += tg.get<BossGate>("gate" + std::to_string(k))->destroyit == 1;
    return n;
}

TEST(ContactCountingBoss, StartsTheFightAfreshWhateverTheStoreCarried) {
    TestGame tg;
    tg.store().set("mylagcounter", 9);
    tg.store().set("leftforce", 1);
    tg.store().set("rightforce", 1);
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    EXPECT_EQ(tg.store().get("mylagcounter"), 0);
    EXPECT_EQ(tg.store().get("leftforce"), 0);
    EXPECT_EQ(tg.store().get("rightforce"), 0);
    EXPECT_EQ(tg.store().get("stopit"), 1);
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(active(tg, "fz" + std::to_string(k)));
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(30, 0)) << "rolling right at 30";
    touch(tg, "boss", true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 4500)) << "no heart for a key another level left";
    tg.frames(1);
    EXPECT_EQ(tg.store().get("life1"), 3);
}

// Landing or not, a touch counts and throws the ball up.
TEST(ContactCountingBoss, EveryTouchCountsAndBouncesTheBall) {
    for (bool grounded : {false, true}) {
        SCOPED_TRACE(grounded ? "on the ground" : "in the air");
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(ready(tg));
        touch(tg, "boss", grounded);
        EXPECT_EQ(ballForce(tg), rs::Vec2(0, 4500));
        EXPECT_EQ(tg.store().get("mylagcounter"), 1);
    }
}

TEST(ContactCountingBoss, ATouchThenAMinionsDeathThenATouchFreezesFreesAndFreezesAgain) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    tg.frames(1, 0.02);
    EXPECT_EQ(boss(tg).zhcounter, 1);
    EXPECT_EQ(boss(tg).stopit, 0);
    EXPECT_EQ(gatesOpen(tg), 1);
    EXPECT_EQ(tg.get<BossGate>("gate1")->destroyit, 1);
    EXPECT_TRUE(active(tg, "fz1"));
    EXPECT_FALSE(active(tg, "f6"));
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(0, 0)) << "frozen";
    const float frozenAt = at(tg, "boss").transform().localRotation;
    tg.frames(1, 0.02);
    EXPECT_EQ(at(tg, "boss").transform().localRotation, frozenAt);

    touch(tg, "fz1", false);  // stomped: the boss rolls on when it is gone, a second later
    tg.seconds(0.9);
    EXPECT_EQ(boss(tg).stopit, 0);
    tg.seconds(0.2);
    EXPECT_EQ(tg.byId("fz1"), nullptr);
    tg.frames(2, 0.02);
    EXPECT_EQ(boss(tg).zhcounter, 2);
    EXPECT_EQ(boss(tg).stopit, 1);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(30, 0)) << "rolling again";
    EXPECT_EQ(gatesOpen(tg), 1) << "an even count opens nothing";
    EXPECT_TRUE(active(tg, "f5"));

    touch(tg, "boss", true);
    tg.frames(1, 0.02);
    EXPECT_EQ(boss(tg).zhcounter, 3);
    EXPECT_EQ(boss(tg).stopit, 0);
    EXPECT_EQ(tg.get<BossGate>("gate2")->destroyit, 1);
    EXPECT_TRUE(active(tg, "fz2"));
    EXPECT_FALSE(active(tg, "f5"));
    EXPECT_EQ(gatesOpen(tg), 2);
}

// Every touch also freezes the boss half a second later: a minion that dies sooner
// sets it rolling only until then.
TEST(ContactCountingBoss, ATouchFreezesItHalfASecondLater) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    tg.seconds(0.2);
    minionDies(tg);
    tg.seconds(0.2);
    EXPECT_EQ(boss(tg).stopit, 1);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(30, 0));
    tg.seconds(0.15);
    EXPECT_EQ(boss(tg).stopit, 0);
    EXPECT_EQ(tg.store().get("mylagcounter"), 2);
}

struct IconCase {
    int32_t count;
    int iconsLeft;  // f1 .. f<iconsLeft> still shown
    int gates;      // gates opened
};
void PrintTo(const IconCase& c, std::ostream* os) { *os << "count " << c.count; }

class ContactCountingBossCount : public ::testing::TestWithParam<IconCase> {};

// The count as the boss finds it after a minion's death (the boss rolling): odd counts
// open their gate, and the icons show how far the fight has come.
TEST_P(ContactCountingBossCount, OddCountsOpenTheirGateAndEveryOddCountReachedTakesAnIcon) {
    const IconCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    tg.store().set("mylagcounter", c.count);
    tg.frames(2);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(active(tg, "f" + std::to_string(k)), k <= c.iconsLeft) << "icon " << k;
    EXPECT_EQ(gatesOpen(tg), c.gates);
    if (c.gates == 1) {
        const int k = (c.count + 1) / 2;
        EXPECT_EQ(tg.get<BossGate>("gate" + std::to_string(k))->destroyit, 1);
        EXPECT_TRUE(active(tg, "fz" + std::to_string(k)));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ContactCountingBossCount,
                         ::testing::Values(IconCase{2, 5, 0}, IconCase{3, 4, 1}, IconCase{4, 4, 0},
                                           IconCase{7, 2, 1}, IconCase{10, 1, 0}, IconCase{11, 0, 1},
                                           IconCase{12, 0, 0}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.count); });

TEST(ContactCountingBoss, ATouchPastElevenKillsItWithItsScoreKeyAndLaterTouchesAreIgnored) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    tg.store().set("mylagcounter", 11);
    tg.frames(1);
    touch(tg, "boss", false);
    EXPECT_EQ(tg.store().get("mylagcounter"), 12);
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("bl1"), 1);
    tg.frames(1);
    touch(tg, "boss", false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0)) << "the dying boss does nothing more";
    EXPECT_EQ(tg.store().get("mylagcounter"), 12);
    tg.seconds(0.9);
    EXPECT_EQ(tg.store().get("level36score"), 0);
    ASSERT_NE(tg.byId("boss"), nullptr);
    tg.seconds(0.2);
    EXPECT_EQ(tg.store().get("level36score"), 15);
    EXPECT_EQ(tg.byId("boss"), nullptr);
}

TEST(ContactCountingBoss, TwoRaisesInOneStepCountTwice) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    touch(tg, "boss", false);
    tg.frames(1);
    minionDies(tg);  // the minion's death, then a touch, before the boss's next step
    touch(tg, "boss", false);
    EXPECT_EQ(tg.store().get("mylagcounter"), 3);
    tg.frames(1);
    EXPECT_EQ(boss(tg).zhcounter, 3);
    EXPECT_EQ(tg.get<BossGate>("gate2")->destroyit, 1);
}

struct HeartCase {
    const char* name;
    bool left, right;
    int32_t livesBefore;
    rs::Vec2 force;  // the bounce with the side pushes
    int32_t livesAfter;  // "life1" at the end (a death takes one more)
    int heartsShown;
    bool dies;
};
void PrintTo(const HeartCase& c, std::ostream* os) { *os << c.name; }

class ContactCountingBossHearts : public ::testing::TestWithParam<HeartCase> {};

// A side key set during the fight makes a touch take a heart straight from "life1"; the
// icons follow, and none left is a death.
TEST_P(ContactCountingBossHearts, ASideKeyTakesAHeartAndTheIconsFollow) {
    const HeartCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    tg.store().set("leftforce", c.left);
    tg.store().set("rightforce", c.right);
    tg.store().set("life1", c.livesBefore);
    tg.frames(1);
    touch(tg, "boss", true);
    EXPECT_EQ(ballForce(tg), c.force);
    EXPECT_EQ(tg.store().get("life1"), c.livesAfter);
    EXPECT_EQ(active(tg, "h3"), c.heartsShown >= 3);
    EXPECT_EQ(active(tg, "h2"), c.heartsShown >= 2);
    EXPECT_EQ(active(tg, "h1"), c.heartsShown >= 1);
    EXPECT_EQ(tg.get<GameManger>("gm")->myfristtime, c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ContactCountingBossHearts,
    ::testing::Values(HeartCase{"Left", true, false, 3, {-3000, 7100}, 2, 2, false},
                      HeartCase{"Right", false, true, 3, {3000, 7100}, 2, 2, false},
                      HeartCase{"BothTakeTwo", true, true, 3, {0, 9700}, 1, 1, false},
                      HeartCase{"LastHeartDies", true, false, 1, {-3000, 7100}, -1, 0, true},
                      HeartCase{"BothAtTheLastHeartDieOnce", true, true, 1, {0, 9700}, -1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene's `playerbody` names one character; the level manager may have destroyed it.
TEST(ContactCountingBoss, WithItsPlayerReferenceGoneTheTouchingBallIsPushed) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg, R"(,"playerbody":"#spare/RigidBody")"));
    tg->destroy(tg.byId("spare"));
    tg.frames(1);
    touch(tg, "boss", false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 4500));
    EXPECT_EQ(tg.store().get("mylagcounter"), 1);
}

}  // namespace
