// The wave controller: what each count does, once, with its delayed waves, and a count
// that jumps past 5.

#include <gtest/gtest.h>

#include "bosses/BossWaves.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Builds a scene where each controller field refers to the entity with the same id: "f1" adds
// "f1":"#f1" to the controller and {"id":"f1"} to the entities. Both loops need the same names, or
// a reference would have no entity to point to.
std::string waves() {
    std::string s = R"({"entities":[{"id":"ctl","components":[{"type":"bosscontrollevel4")";
    for (const char* f : {"f1", "f2", "f3", "f4", "f5", "f6", "z2", "z3", "z4", "z5", "z6", "t1", "t2", "t3"})
        s += std::string(R"(,")") + f + R"(":"#)" + f + R"(")";
    s += R"(,"myobject":"#block"}]},{"id":"block"})";
    for (const char* f : {"f1", "f2", "f3", "f4", "f5", "f6", "z2", "z3", "z4", "z5", "z6", "t1", "t2", "t3"})
        s += std::string(R"(,{"id":")") + f + R"("})";
    return s + "]}";
}

// Also false for an entity that no longer exists, so a false result doesn't tell put away from
// destroyed; gone() does.
bool active(TestGame& tg, const char* id) {
    rs::Entity* e = tg.byId(id);
    return e && e->activeSelf();
}
bool gone(TestGame& tg, const char* id) { return tg.byId(id) == nullptr; }

// A failed ASSERT returns only from this helper, so the tests wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void ready(TestGame& tg) {
    std::string error;
    ASSERT_TRUE(tg.load(waves(), &error)) << error;
    tg.frames(2);
}

// The controller is driven through the store alone. The two frames let it see the new value, and
// they also count towards the delays measured afterwards.
void count(TestGame& tg, int32_t value) {
    tg.store().set("mylagcounter", value);
    tg.frames(2);
}

TEST(BossWaves, EachCountTakesItsIconAndSendsItsWaveAfterItsDelay) {
    TestGame tg;
    // A count left over from before the load must be reset to 0 by the controller, not acted on as
    // count 4.
    tg.store().set("mylagcounter", 4);
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    EXPECT_EQ(tg.store().get("mylagcounter"), 0);
    for (const char* z : {"z2", "z3", "z4", "z5", "z6", "t2", "t3"}) EXPECT_FALSE(active(tg, z)) << z;
    EXPECT_TRUE(active(tg, "t1"));

    count(tg, 1);
    EXPECT_TRUE(gone(tg, "f6"));
    EXPECT_FALSE(gone(tg, "f5"));
    // The two waits bracket the delay: nothing after 2.8 seconds, the wave out by 3.1.
    tg.seconds(2.8);
    EXPECT_FALSE(active(tg, "z2"));
    tg.seconds(0.3);
    EXPECT_TRUE(active(tg, "z2"));
    EXPECT_TRUE(active(tg, "z3"));
    EXPECT_FALSE(active(tg, "z4"));

    count(tg, 2);
    EXPECT_TRUE(gone(tg, "f5"));
    EXPECT_FALSE(gone(tg, "f4"));

    count(tg, 3);
    EXPECT_TRUE(gone(tg, "f4"));
    tg.seconds(3.1);
    EXPECT_TRUE(active(tg, "z4"));
    EXPECT_TRUE(active(tg, "z5"));

    count(tg, 4);
    EXPECT_TRUE(gone(tg, "f3"));

    count(tg, 5);
    EXPECT_TRUE(gone(tg, "f2"));
    EXPECT_FALSE(active(tg, "t1"));
    EXPECT_TRUE(active(tg, "t2"));
    EXPECT_TRUE(active(tg, "t3"));
    // The last wave takes longer: still away after 4.8 seconds, out by 5.1.
    tg.seconds(4.8);
    EXPECT_FALSE(active(tg, "z6"));
    tg.seconds(0.3);
    EXPECT_TRUE(active(tg, "z6"));

    count(tg, 6);
    EXPECT_EQ(tg.store().get("level48score"), 15);
    EXPECT_TRUE(gone(tg, "f1"));
    EXPECT_TRUE(gone(tg, "block"));
    EXPECT_EQ(tg.get<bosscontrollevel4>("ctl")->mycounter, 6);
}

// Held for seconds, a count acts once: a wave let loose and then put away stays away.
TEST(BossWaves, ACountThatHoldsActsOnce) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    count(tg, 1);
    tg.seconds(3.2);
    ASSERT_TRUE(active(tg, "z2"));
    // With the count still at 1, six more seconds would be enough for a repeated wave to bring z2
    // back.
    tg.byId("z2")->setActive(false);
    tg.seconds(6);
    EXPECT_FALSE(active(tg, "z2"));
    EXPECT_EQ(tg->scheduler().running(), 0u) << "no sequence piles up";

    // Count 5 switches t2 on at once, so half a second is enough to show whether it is switched on
    // again.
    count(tg, 5);
    tg.byId("t2")->setActive(false);
    tg.seconds(0.5);
    EXPECT_FALSE(active(tg, "t2"));
}

// The head zombie sets the count to 7 straight: the end, and nothing of the counts skipped.
TEST(BossWaves, ACountJumpingPastFiveEndsTheFightAtOnce) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    count(tg, 7);
    EXPECT_EQ(tg.store().get("level48score"), 15);
    EXPECT_TRUE(gone(tg, "f1"));
    EXPECT_TRUE(gone(tg, "block"));
    // f6 goes at count 1, so its presence shows that the skipped counts were not played through.
    EXPECT_FALSE(gone(tg, "f6"));
    // Longer than both wave delays, so a wave started by the jump would be out by now.
    tg.seconds(6);
    EXPECT_FALSE(active(tg, "z2"));
    EXPECT_FALSE(active(tg, "z6"));
}

}  // namespace
