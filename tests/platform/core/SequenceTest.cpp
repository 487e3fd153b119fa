// Timed sequences: scaled waits, first frame at or after, pause, several at once,
// running on while inactive, ended by destruction.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "support/TestGame.h"
#include "Probes.h"

using namespace rs;
using rs::test::TestGame;
using rs::test::WaitProbe;

namespace {

class Sequences : public ::testing::Test {
protected:
    TestGame tg{rs::test::registerProbes};
    // Null (with a failure) when the scene does not load: callers assert on it.
    WaitProbe* probe(const char* json) {
        std::string err;
        if (!tg.load(json, &err)) {
            ADD_FAILURE() << err;
            return nullptr;
        }
        return tg.get<WaitProbe>("w");
    }
};

TEST_F(Sequences, AWaitEndsAtTheFirstFrameAtOrAfterItsTime) {
    struct Case {
        double seconds, dt;
        int framesUntilResumed;
    } cases[] = {
        {0.3, 1.0 / 60, 18},  // exactly on a frame boundary despite rounding
        {0.25, 0.1, 3},       // between frames: the next frame after
        {0.0, 1.0 / 60, 1},   // a zero wait resumes on the next frame, never the same one
        {1.0, 0.25, 10},      // a long frame adds at most 0.1 s of game time
    };
    for (const Case& c : cases) {
        TestGame g{rs::test::registerProbes};
        ASSERT_TRUE(g.load(R"({"entities":[{"id":"w","components":[{"type":"WaitProbe"}]}]})"));
        auto* w = g.get<WaitProbe>("w");
        w->seconds = float(c.seconds);
        w->begin();
        int n = 0;
        while (w->resumed == 0 && n < 1000) {
            g.frames(1, c.dt);
            ++n;
        }
        EXPECT_EQ(n, c.framesUntilResumed) << "wait " << c.seconds << " at dt " << c.dt;
    }
}

TEST_F(Sequences, TimeScaleZeroFreezesWaits) {
    auto* w = probe(R"({"entities":[{"id":"w","components":[{"type":"WaitProbe","seconds":0.5}]}]})");
    ASSERT_NE(w, nullptr);
    w->begin();
    tg.seconds(0.25);
    tg->setTimeScale(0);
    tg.seconds(5);
    EXPECT_EQ(w->resumed, 0);
    tg->setTimeScale(1);
    tg.seconds(0.3);
    EXPECT_EQ(w->resumed, 1);
}

TEST_F(Sequences, SeveralRunAtOnceAndKeepRunningWhileTheirEntityIsInactive) {
    auto* w = probe(R"({"entities":[{"id":"w","components":[{"type":"WaitProbe","seconds":0.1,"repeats":3}]}]})");
    ASSERT_NE(w, nullptr);
    w->begin();
    w->begin();
    tg.byId("w")->setActive(false);
    tg.seconds(1);
    EXPECT_EQ(w->resumed, 6);
}

TEST_F(Sequences, DestructionEndsThemWithoutResuming) {
    auto* w = probe(R"({"entities":[{"id":"w","components":[{"type":"WaitProbe","seconds":0.5}]}]})");
    ASSERT_NE(w, nullptr);
    w->begin();
    tg.seconds(0.2);
    EXPECT_EQ(tg->scheduler().running(), 1u);
    tg->destroy(tg.byId("w"));
    tg.frames(1);
    EXPECT_EQ(tg->scheduler().running(), 0u);
    tg.seconds(1);  // nothing left to resume; ASan would catch a resumed dead frame
}

TEST_F(Sequences, DestroyingItsOwnEntityFromInsideIsSafe) {
    auto* w = probe(R"({"entities":[{"id":"w","components":[
        {"type":"WaitProbe","seconds":0.1,"repeats":5,"destroySelf":true}]}]})");
    ASSERT_NE(w, nullptr);
    w->begin();
    tg.seconds(1);
    EXPECT_EQ(tg.byId("w"), nullptr);
    EXPECT_EQ(tg->scheduler().running(), 0u);
}

TEST_F(Sequences, AStoppedSequenceNeverResumesAndFreesItsFrame) {
    auto* w = probe(R"({"entities":[{"id":"w","components":[{"type":"WaitProbe","seconds":0.2,"repeats":5}]}]})");
    w->begin();
    tg.seconds(0.25);
    ASSERT_EQ(w->resumed, 1);
    ASSERT_TRUE(w->last.running());
    w->last.stop();
    EXPECT_FALSE(w->last.running());
    tg.frames(1);
    EXPECT_EQ(tg->scheduler().running(), 0u);
    tg.seconds(2);
    EXPECT_EQ(w->resumed, 1);
    w->last.stop();  // stopping twice, or after the end, does nothing
}

TEST_F(Sequences, OneStoppedFromInsideAnotherOrItselfNeverResumes) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"s","components":[{"type":"StopProbe"}]}]})"));
    auto* s = tg.get<rs::test::StopProbe>("s");
    s->begin(false);
    tg.seconds(1);
    EXPECT_EQ(s->victimSteps, 1) << "the victim woke at 0.1 s and was stopped at 0.15 s";
    EXPECT_EQ(s->selfSteps, 2) << "the stopper stopped itself at its second wake";
    EXPECT_FALSE(s->victim.running());
    EXPECT_FALSE(s->self.running());
    EXPECT_EQ(tg->scheduler().running(), 0u);
}

TEST_F(Sequences, ABehaviourStopsAllOfItsOwnAtOnceAndNoOneElses) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"s","components":[{"type":"StopProbe"}]},
        {"id":"w","components":[{"type":"WaitProbe","seconds":0.1,"repeats":20}]}]})"));
    auto* s = tg.get<rs::test::StopProbe>("s");
    auto* w = tg.get<WaitProbe>("w");
    w->begin();
    s->begin(true);  // its stopper stops every sequence of its behaviour, itself included
    tg.seconds(1);
    EXPECT_EQ(s->victimSteps, 1);
    EXPECT_EQ(s->selfSteps, 1) << "stopping all of its own stopped the stopper too";
    EXPECT_EQ(w->resumed, 10) << "another behaviour's sequence runs on";
}

TEST_F(Sequences, StoppingOneBehavioursSequencesLeavesThoseOfItsEntitysOthers) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"w","components":[
        {"type":"WaitProbe","seconds":0.1,"repeats":20},{"type":"StopProbe"}]}]})"));
    auto* w = tg.get<WaitProbe>("w");
    auto* s = tg.get<rs::test::StopProbe>("w");
    w->begin();
    s->beginVictim();
    tg.seconds(0.25);
    s->stopMine();
    tg.seconds(0.5);
    EXPECT_EQ(s->victimSteps, 2);
    EXPECT_EQ(w->resumed, 7);
}

}  // namespace
