/*
 * Plays small level scenes through checkpoints, restarts, the level's exit and groups of entities
 * switched on by triggers. Tests put counters such as star and checkpointvalue in the store, touch
 * entities by id, then read back the store, the animators, the ball's position and the error log.
 * The store outlives a reload: a touched flag writes its number and a copy of the stars there, and
 * the next load restores from them. Flags ignore touches until 0.1 s after their start, so time
 * must pass between a load and a touch.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "play/Checkpoints.h"
#include "play/GameManger.h"
#include "play/PauseMenu.h"
#include "play/LevelScene.h"

using rs::test::levelscene::levelScene;
using rs::test::levelscene::played;
using rs::test::TestGame;
using rs::test::levelscene::touch;

namespace {

// Entities to add to the level, written without a comma at either end so that a test can append
// more. Flag 1 belongs with the respawn point tagged T1 at (10, 2) and with cc1, flag 2 with T2 at
// (20, 3) and cc2.
const std::string flags = R"(
    {"id":"flag1","components":[{"type":"Animator"},{"type":"myflag"}]},
    {"id":"flag2","components":[{"type":"Animator"},{"type":"myflag1"}]},
    {"id":"t1","tag":"T1","position":[10,2]},
    {"id":"t2","tag":"T2","position":[20,3]},
    {"id":"cc1","tag":"cc1"},
    {"id":"cc2","tag":"cc2"})";

// The ball's animator state: 0 when a flag is reached or restored, 1 again 0.8 s later.
int pstate(TestGame& tg) { return tg.get<rs::Animator>("ball")->getInteger("pstate"); }
// The flag needs an Animator in the scene, since the result of the lookup is used unchecked.
int fstate(TestGame& tg, const std::string& flag) { return tg.get<rs::Animator>(flag)->getInteger("fstate"); }
// The bar fills by 0.0666 per star, so 6 stars give 0.3996.
float barFill(TestGame& tg) { return tg.get<rs::Image>("bar")->fillAmount; }
rs::Vec3 ballAt(TestGame& tg) { return tg.byId("ball")->transform().position(); }

// The level loaded again, as after a death: the flags act 0.1 s after start.
void loadLevel(TestGame& tg) {
    // A failed ASSERT leaves only this helper, not the test that called it. That is why callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE. Loading does not clear the store.
    ASSERT_TRUE(tg.load(levelScene(flags)));
    tg.seconds(0.15);
}

// The flag touched, the checkpointvalue it must write, and the store key that receives its copy of
// the stars.
struct Reach {
    const char* flag;
    int value;
    const char* copyKey;
};

class ReachingAFlag : public ::testing::TestWithParam<Reach> {};

TEST_P(ReachingAFlag, RecordsTheStarsOnceAndPlaysTheCheckpoint) {
    const Reach c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadLevel(tg));
    // Set after the load, because a level with these flags started at checkpointvalue 0 puts star
    // back to 0.
    tg.store().set("star", 6);
    ASSERT_NO_FATAL_FAILURE(touch(tg, c.flag, "ball"));
    EXPECT_EQ(tg.store().get("checkpointvalue"), c.value);
    EXPECT_EQ(tg.store().get(c.copyKey), 6);
    EXPECT_EQ(fstate(tg, c.flag), 1);
    EXPECT_EQ(pstate(tg), 0);
    EXPECT_EQ(played(tg, "checkpoint"), 1);
    EXPECT_NEAR(barFill(tg), 6 * 0.0666f, 1e-5);

    // Reached: a later touch with more stars records nothing.
    tg.store().set("star", 8);
    ASSERT_NO_FATAL_FAILURE(touch(tg, c.flag, "ball"));
    EXPECT_EQ(tg.store().get(c.copyKey), 6);
    EXPECT_EQ(played(tg, "checkpoint"), 1);

    // The two waits bracket the 0.8 s mark: still 0 after 0.75 s, and 1 after 0.85 s.
    tg.seconds(0.75);
    EXPECT_EQ(pstate(tg), 0);
    tg.seconds(0.1);
    EXPECT_EQ(pstate(tg), 1) << "0.8 s after reaching";
}

INSTANTIATE_TEST_SUITE_P(Flags, ReachingAFlag,
                         ::testing::Values(Reach{"flag1", 1, "counterc1"}, Reach{"flag2", 2, "counterc2"}),
                         [](const auto& info) { return std::string(info.param.flag); });

TEST(myflag, IgnoresTheBallForTheFirstTenthOfASecondAndOtherEntitiesAlways) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(flags + R"(,{"id":"box","tag":"box"})")));
    // One frame starts the flags but is shorter than the 0.1 s they wait.
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "flag1", "ball"));
    EXPECT_EQ(tg.store().get("checkpointvalue"), 0) << "not armed yet";
    tg.seconds(0.15);
    // The flag is armed by now, so only the entity that touches it can be the reason nothing is
    // recorded.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "flag1", "box"));
    EXPECT_EQ(tg.store().get("checkpointvalue"), 0);
    EXPECT_EQ(played(tg, "checkpoint"), 0);
}

// The checkpointvalue in the store before the load, then what the load must make of it: which of
// cc1 and cc2 show, the stars, the ball's position and the flag that plays its restore.
struct Restart {
    int checkpointvalue;
    bool cc1Shown, cc2Shown;
    int star;
    rs::Vec3 ball;
    const char* restoredFlag;  // null: none
};

class LevelStart : public ::testing::TestWithParam<Restart> {};

// After a death the attempt's keys are as the failed attempt left them.
TEST_P(LevelStart, RestoresTheCheckpointReached) {
    const Restart c = GetParam();
    TestGame tg;
    // Three different numbers, so the star count after the load tells where it came from: 0 is a
    // reset, 6 the copy of flag 1, 9 that of flag 2.
    tg.store().set("star", 4);
    tg.store().set("counterc1", 6);
    tg.store().set("counterc2", 9);
    tg.store().set("checkpointvalue", c.checkpointvalue);
    ASSERT_NO_FATAL_FAILURE(loadLevel(tg));
    EXPECT_EQ(tg.byId("cc1")->activeSelf(), c.cc1Shown);
    EXPECT_EQ(tg.byId("cc2")->activeSelf(), c.cc2Shown);
    EXPECT_EQ(tg.store().get("star"), c.star);
    EXPECT_EQ(ballAt(tg), c.ball);
    EXPECT_EQ(played(tg, "checkpoint"), c.restoredFlag ? 1 : 0);
    // The restored flag is armed too, not just the other one, so either can be reached again in
    // the new attempt.
    EXPECT_TRUE(tg.get<myflag>("flag1")->fristtime && tg.get<myflag1>("flag2")->fristtime) << "armed";
    // Without a restored flag there is nothing more to check, and the null id must not reach
    // fstate().
    if (!c.restoredFlag) return;
    EXPECT_NEAR(barFill(tg), c.star * 0.0666f, 1e-5);
    EXPECT_EQ(fstate(tg, c.restoredFlag), 1);
    EXPECT_EQ(pstate(tg), 0);
    // The restore came 0.1 s after the start and loadLevel ran to 0.15 s, so this ends at 0.95 s,
    // past the 0.9 s at which pstate turns to 1.
    tg.seconds(0.8);
    EXPECT_EQ(pstate(tg), 1);
}

// At checkpoint 2 both cc1 and cc2 show, although only flag 2 is restored.
INSTANTIATE_TEST_SUITE_P(
    Checkpoints, LevelStart,
    ::testing::Values(Restart{0, false, false, 0, {0, 0}, nullptr}, Restart{1, true, false, 6, {10, 2}, "flag1"},
                      Restart{2, true, true, 9, {20, 3}, "flag2"}),
    [](const auto& info) { return "checkpointvalue" + std::to_string(info.param.checkpointvalue); });

// This scene has the second flag alone and the 4 stars stay. With both flags the same start gives
// 0, so the reset must not move into myflag1.
TEST(myflag1, LeavesTheStarsAloneWhenNoCheckpointWasReached) {
    TestGame tg;
    tg.store().set("star", 4);
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"flag2","components":[{"type":"myflag1"}]})")));
    tg.seconds(0.2);
    EXPECT_EQ(tg.store().get("star"), 4);
}

TEST(myflag, TheLastFlagTouchedIsWhereTheNextRestartResumes) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(loadLevel(tg));
    tg.store().set("star", 3);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "flag1", "ball"));
    tg.store().set("star", 8);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "flag2", "ball"));
    EXPECT_EQ(tg.store().get("checkpointvalue"), 2);

    // The store still holds checkpointvalue 2 and 8 stars, and the load restores from those.
    ASSERT_NO_FATAL_FAILURE(loadLevel(tg));  // a death
    EXPECT_EQ(ballAt(tg), rs::Vec3(20, 3));
    EXPECT_EQ(tg.store().get("star"), 8);

    // Back to the first flag, which a restart past the second leaves armed.
    tg.store().set("star", 10);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "flag1", "ball"));
    // The number goes down from 2 to 1: the last flag touched counts, not the furthest. The copy
    // of 3 stars made at the first touch is overwritten with 10.
    EXPECT_EQ(tg.store().get("checkpointvalue"), 1);
    EXPECT_EQ(tg.store().get("counterc1"), 10);
    ASSERT_NO_FATAL_FAILURE(loadLevel(tg));
    EXPECT_EQ(ballAt(tg), rs::Vec3(10, 2));
    EXPECT_EQ(tg.store().get("star"), 10);
}

TEST(myflag, ADeathResumesAtTheFlagAndThePauseMenuRestartStartsOver) {
    TestGame tg;
    tg.store().set("totallives", 5);
    ASSERT_NO_FATAL_FAILURE(loadLevel(tg));
    tg.store().set("star", 6);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "flag1", "ball"));
    // Stars gathered after the flag are lost with the death: the restore goes back to the 6 copied
    // at the flag.
    tg.store().set("star", 9);
    tg.get<GameManger>("gm")->Die();
    // The reload at 1.8 s and the 0.1 s the flags then wait make 1.9 s, so 2.2 s covers both.
    tg.seconds(2.2);  // the death sequence reloads the level after 1.8 s
    EXPECT_EQ(tg.store().get("totallives"), 4);
    EXPECT_EQ(ballAt(tg), rs::Vec3(10, 2));
    EXPECT_EQ(tg.store().get("star"), 6);
    EXPECT_TRUE(tg.byId("cc1")->activeSelf());
    EXPECT_EQ(played(tg, "checkpoint"), 2) << "reached, then restored";

    // Looked up again rather than kept from before, because the death has loaded the scene anew.
    tg.get<UIManager1>("gm")->restart();
    tg.frames(1);
    tg.seconds(0.15);
    EXPECT_EQ(ballAt(tg), rs::Vec3(0, 0));
    EXPECT_EQ(tg.store().get("star"), 0);
    // Setting this back to 0 is what separates a restart from a death: a checkpoint left in the
    // store would be restored by the next load.
    EXPECT_EQ(tg.store().get("checkpointvalue"), 0);
    EXPECT_FALSE(tg.byId("cc1")->activeSelf());
    EXPECT_EQ(tg.store().get("totallives"), 4) << "a restart from the menu costs no life";
}

TEST(myflag, ARestoreWithoutItsRespawnPointSaysSoAndKeepsTheBallWhereItIs) {
    TestGame tg;
    tg.store().set("checkpointvalue", 1);
    tg.store().set("counterc1", 5);
    // The scene has no entity tagged T1, no cc1 and no Animator on the flag. Exactly one error is
    // expected below, so the other two must be passed over in silence.
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"flag1","components":[{"type":"myflag"}]})")));
    tg.seconds(0.2);
    EXPECT_EQ(ballAt(tg), rs::Vec3(0, 0));
    // The stars are restored even though the ball could not be moved.
    EXPECT_EQ(tg.store().get("star"), 5);
    ASSERT_EQ(tg->log().errors().size(), 1u);
    EXPECT_NE(tg->log().errors()[0].find("'flag1'"), std::string::npos) << tg->log().errors()[0];
    EXPECT_NE(tg->log().errors()[0].find("\"T1\""), std::string::npos) << tg->log().errors()[0];
}

TEST(mylevelcontrol, ReportsTheCompletionOnceAndOnlyForTheBall) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"exit","components":[{"type":"mylevelcontrol"}]},
                                     {"id":"box","tag":"box"})")));
    tg.frames(1);
    tg.store().set("star", 15);
    // The box goes first, while the exit is still unused, which also shows that a wrong entity
    // does not use up the one completion.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "exit", "box"));
    EXPECT_EQ(played(tg, "complete"), 0);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "exit", "ball"));
    ASSERT_NO_FATAL_FAILURE(touch(tg, "exit", "ball"));
    EXPECT_EQ(played(tg, "complete"), 1);
    // 15 stars are recorded as 3 under this key.
    EXPECT_EQ(tg.store().get("level3"), 3);
    EXPECT_TRUE(tg.get<mylevelcontrol>("exit")->thistime);
}

// Three inactive entities per list; the scene's trigger zones call the operations when the ball enters.
std::string groups(int target1, int target2, int target3) {
    // Ids run from a1 to c3, each entity followed by a comma because "om" comes after them. The
    // three targets are written as given, also when they do not fit a list of three.
    std::string s;
    for (const char* list : {"a", "b", "c"})
        for (int i = 1; i <= 3; ++i)
            s += R"({"id":")" + std::string(list) + std::to_string(i) + R"(","active":false},)";
    return s + R"({"id":"om","components":[{"type":"ObjectManger",
                     "F1":["#a1","#a2","#a3"],"F2":["#b1","#b2","#b3"],"F3":["#c1","#c2","#c3"],
                     "target1":)" +
           std::to_string(target1) + R"(,"target2":)" + std::to_string(target2) + R"(,"target3":)" +
           std::to_string(target3) + R"(}]},
           {"id":"zone1","components":[{"type":"TriggerBinding","tag":"p","onEnter":["#om/ObjectManger.C1Active"]}]},
           {"id":"zone2","components":[{"type":"TriggerBinding","tag":"p","onEnter":["#om/ObjectManger.C2Active"]}]})";
}

// One digit per entity in list order: "110" means the first two are active and the third is not.
std::string activeOf(TestGame& tg, const char* list) {
    std::string s;
    for (int i = 1; i <= 3; ++i) s += tg.byId(list + std::to_string(i))->activeSelf() ? '1' : '0';
    return s;
}

// The checkpointvalue at the start and the expected pattern of the first list.
struct Groups {
    int checkpointvalue;
    const char* f1AtStart;
};

class ObjectMangerStart : public ::testing::TestWithParam<Groups> {};

TEST_P(ObjectMangerStart, SwitchesOnTheFirstGroupOnlyWithoutACheckpoint) {
    TestGame tg;
    tg.store().set("checkpointvalue", GetParam().checkpointvalue);
    // Different targets for the lists, so a count applied to the wrong list shows in its pattern.
    ASSERT_TRUE(tg.load(levelScene(groups(2, 1, 3))));
    tg.frames(1);
    EXPECT_EQ(activeOf(tg, "a"), GetParam().f1AtStart);
    EXPECT_EQ(activeOf(tg, "b"), "000");
    EXPECT_EQ(activeOf(tg, "c"), "000");

    // The operations are numbered one below the lists: C1Active switches on F2 with target2 = 1,
    // giving "100", and C2Active switches on F3 with target3 = 3.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "zone1", "ball"));
    EXPECT_EQ(activeOf(tg, "b"), "100");
    EXPECT_EQ(activeOf(tg, "c"), "000");
    ASSERT_NO_FATAL_FAILURE(touch(tg, "zone2", "ball"));
    EXPECT_EQ(activeOf(tg, "c"), "111");
    // f2 and f3 hold how many entities of their list were switched on.
    EXPECT_EQ(tg.get<ObjectManger>("om")->f2, 1);
    EXPECT_EQ(tg.get<ObjectManger>("om")->f3, 3);
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, ObjectMangerStart, ::testing::Values(Groups{0, "110"}, Groups{1, "000"}, Groups{2, "000"}),
                         [](const auto& info) { return "checkpointvalue" + std::to_string(info.param.checkpointvalue); });

TEST(ObjectManger, ACountBeyondItsListIsReportedAndTheWholeListSwitchedOn) {
    TestGame tg;
    // Lists have three entries: 5 is too many and is cut to 3, while 0 and -1 switch nothing on.
    ASSERT_TRUE(tg.load(levelScene(groups(5, 0, -1))));
    tg.frames(1);
    EXPECT_EQ(activeOf(tg, "a"), "111");
    EXPECT_EQ(tg.get<ObjectManger>("om")->f1, 3);
    ASSERT_EQ(tg->log().errors().size(), 1u);
    EXPECT_NE(tg->log().errors()[0].find("'om'"), std::string::npos) << tg->log().errors()[0];
    EXPECT_NE(tg->log().errors()[0].find("target1"), std::string::npos) << tg->log().errors()[0];

    // Called directly instead of through the zones, since only the counts matter here.
    tg.get<ObjectManger>("om")->C1Active();
    tg.get<ObjectManger>("om")->C2Active();
    EXPECT_EQ(activeOf(tg, "b"), "000");
    EXPECT_EQ(activeOf(tg, "c"), "000");
}

}  // namespace
