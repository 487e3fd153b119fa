// The bomb counter: each entry into a counting zone adds one to "bombcounter1",
// shared by every counter; two counters struck in one step count two.

#include <gtest/gtest.h>

#include "hazards/BombCounter.h"
#include "hazards/BombScene.h"

using namespace bombtest;

namespace {

const std::string counters = R"(
    {"id":"c1","components":[{"type":"bombcounter"}]},{"id":"c2","components":[{"type":"bombcounter"}]},
    {"id":"zone","tag":"bcounter"},{"id":"crate","tag":"box"})";

int count(TestGame& tg) { return tg.store().get("bombcounter1"); }

TEST(bombcounter, EachEntryIntoACountingZoneAddsOne) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(counters)));
    tg.frames(2);
    EXPECT_TRUE(tg.get<bombcounter>("c1")->firstime);
    touch(tg, "c1", "crate");
    touch(tg, "c1", "zone", Contact::CollisionEnter);
    EXPECT_EQ(count(tg), 0) << "only a zone's trigger";
    touch(tg, "c1", "zone");
    tg.frames(2);
    touch(tg, "c1", "zone");
    EXPECT_EQ(count(tg), 2);
    EXPECT_EQ(tg.get<bombcounter>("c1")->bombcounter1, 2);
}

TEST(bombcounter, TwoCountersStruckInOneStepCountTwoSoAGoalIsAlwaysReached) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(counters)));
    tg.store().set("bombcounter1", 4);
    tg.frames(2);
    ASSERT_EQ(tg.get<bombcounter>("c2")->bombcounter1, 4);
    // Both as one step's contacts are delivered: no step in between refreshes c2's copy.
    touch(tg, "c1", "zone");
    touch(tg, "c2", "zone");
    EXPECT_EQ(count(tg), 6) << "the zombie head's goal (more than 5) is reached";
    tg.frames(2);
    EXPECT_EQ(tg.get<bombcounter>("c1")->bombcounter1, 6);
    EXPECT_EQ(tg.get<bombcounter>("c2")->bombcounter1, 6);
}

TEST(bombcounter, EveryStepMirrorsTheKey) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(counters)));
    tg.frames(2);
    tg.store().set("bombcounter1", 0);
    tg.store().set("bombcounter1", 9);
    tg.frames(2);
    EXPECT_EQ(tg.get<bombcounter>("c1")->bombcounter1, 9);
}

// Two bombs side by side fall into the zone together: their entries come in one step.
TEST(bombcounter, TwoBombsFallingIntoTheZoneTogetherCountTwo) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(R"(
        {"id":"b1","tag":"bomb","position":[-1,3],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.4},{"type":"bombcounter"}]},
        {"id":"b2","tag":"bomb","position":[1,3],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.4},{"type":"bombcounter"}]},
        {"id":"zone","tag":"bcounter","components":[{"type":"BoxCollider","isTrigger":true,"size":[4,1]}]})")));
    tg.seconds(1.5);
    EXPECT_EQ(count(tg), 2);
}

}  // namespace
