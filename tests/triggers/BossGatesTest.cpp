// The boss gates open once when a boss sets `destroyit`, paused or not; gates 1 to 5
// and the watcher reset the fight's gate counter; the watcher clears "isground" at 7.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "triggers/BossGates.h"
#include "TriggerScene.h"

using namespace triggertest;

namespace {

// The gate refers to the wall through its zlag field; the wall is the block that must vanish when
// the gate opens.
std::string gateScene(const std::string& type) {
    return R"({"entities":[
        {"id":"gate","components":[{"type":"Animator"},{"type":")" +
           type + R"(","zlag":"#wall"}]},
        {"id":"wall","position":[2,0],"components":[{"type":"BoxCollider","size":[1,4]}]}]})";
}

// One gate type and whether starting it sets the fight's counter back to 0. In the list below
// forzomlag is the one that leaves the counter alone.
struct GateCase {
    const char* type;
    bool resetsCounter;
};
// GoogleTest finds this by the argument's type and prints the gate's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.type; }

class Gate : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gate, OpensOnceWhenItsDestroyitIsSet) {
    TestGame tg;
    // Set before the scene loads, because the reset belongs to the gate's start. The value 4 tells
    // the two outcomes apart: 0 after a reset, still 4 without one.
    tg.store().set("mylagcounter", 4);
    std::string error;
    ASSERT_TRUE(tg.load(gateScene(GetParam().type), &error)) << error;
    tg.seconds(0.5);
    EXPECT_EQ(tg.store().get("mylagcounter"), GetParam().resetsCounter ? 0 : 4);
    EXPECT_NE(tg.byId("wall"), nullptr) << "closed until a boss opens it";

    auto& gate = *tg.get<BossGate>("gate");
    // Other routines may already be running, so the opening is counted against this number and not
    // against zero.
    const size_t before = tg->scheduler().running();
    gate.destroyit = 1;
    // The flag stays set over many frames, yet one opening may start. The wall must still stand
    // after 0.6 seconds and be gone after 0.75, which brackets the delay.
    tg.seconds(0.6);
    EXPECT_EQ(traced(tg, "#gate zlag=1").size(), 1u);
    EXPECT_EQ(tg->scheduler().running(), before + 1) << "one opening, however many frames";
    EXPECT_NE(tg.byId("wall"), nullptr);
    tg.seconds(0.15);
    EXPECT_EQ(tg.byId("wall"), nullptr);
    tg.seconds(1);
    // Back at the starting count, the opening has finished and no second one has followed.
    EXPECT_EQ(tg->scheduler().running(), before);
    EXPECT_TRUE(tg->log().errors().empty());
}

// The generated test names come from the type strings, so these must stay unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Members, Gate,
                         ::testing::Values(GateCase{"forzomlag", false}, GateCase{"forzomlag1", true},
                                           GateCase{"forzomlag2", true}, GateCase{"forzomlag3", true},
                                           GateCase{"forzomlag4", true}, GateCase{"forzomlag5", true}),
                         [](const auto& info) { return std::string(info.param.type); });

// Frame hooks run while paused: a whole paused minute starts one opening, which ends after the pause.
TEST(Gate, SetWhilePausedItOpensOnceAfterResuming) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(gateScene("forzomlag3"), &error)) << error;
    tg.seconds(0.2);
    const size_t before = tg->scheduler().running();
    // Stops game time but not the frames. tg.seconds() counts unscaled time, so the paused minute
    // below still ends, after about 3600 frames.
    tg->setTimeScale(0);
    tg.get<BossGate>("gate")->destroyit = 1;
    tg.seconds(60);
    EXPECT_EQ(tg->scheduler().running(), before + 1);
    EXPECT_EQ(traced(tg, "#gate zlag=1").size(), 1u);
    EXPECT_NE(tg.byId("wall"), nullptr) << "the opening waits on game time";

    tg->setTimeScale(1);
    // The same window as without a pause, now counted from resuming: the paused minute must not
    // have used up any of the delay.
    tg.seconds(0.6);
    EXPECT_NE(tg.byId("wall"), nullptr);
    tg.seconds(0.15);
    EXPECT_EQ(tg.byId("wall"), nullptr);
    EXPECT_EQ(traced(tg, "#gate zlag=1").size(), 1u);
}

// The gate has neither an Animator nor a zlag reference here, and opening it must not log an
// error.
TEST(Gate, WithoutItsBlockOrAnimationItStillOpensQuietly) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"gate","components":[{"type":"forzomlag"}]}]})", &error)) << error;
    tg.seconds(0.2);
    tg.get<BossGate>("gate")->destroyit = 1;
    tg.seconds(1);
    EXPECT_TRUE(tg->log().errors().empty());
}

// The watcher reads the counter every physics step; only 7 clears "isground".
TEST(Jumping, ClearsIsgroundWhenTheCounterReadsSevenOnly) {
    // The neighbours 6 and 8 make sure that the test is for exactly 7 and not for a limit reached
    // or passed.
    for (int counter : {6, 7, 8}) {
        SCOPED_TRACE(counter);
        TestGame tg;
        // Starts from 5 so that the reset to 0 can be seen.
        tg.store().set("mylagcounter", 5);
        tg.store().set("isground", 1);
        std::string error;
        ASSERT_TRUE(tg.load(R"({"entities":[{"id":"watch","components":[{"type":"jumping"}]}]})", &error)) << error;
        tg.frames(2);
        EXPECT_EQ(tg.store().get("mylagcounter"), 0) << "reset on start";
        // Written after the first frames, since the reset at the start would wipe out an earlier
        // value.
        tg.store().set("mylagcounter", counter);
        // Three frames, about 0.05 seconds, leave time for a physics step to read the new counter.
        tg.frames(3);
        EXPECT_EQ(tg.get<jumping>("watch")->mylagcounter, counter);
        EXPECT_EQ(tg.store().get("isground"), counter == 7 ? 0 : 1);
    }
}

}  // namespace
