// Arena locks: shutting both doors behind the ball once, opening after their
// time or from `myfuction`, and a lock opened before the ball came.
//
// This file must not see <fcntl.h>: the door classes are named like the C library's open.

#include <gtest/gtest.h>

#include "hazards/BombScene.h"
#include "mechanisms/Doors.h"
#include "platform/core/Reflect.h"
#include "triggers/ArenaLocks.h"

using namespace bombtest;

namespace {

std::string lockLevel(const std::string& type, const std::string& fields = "") {
    return bombLevel(R"({"id":"lock","layer":"Trigger","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2]},
            {"type":")" + type + R"(","myopenscript1":"#left","myopenscript2":"#right")" + fields + R"(}]},
        {"id":"left","position":[-3,3],"components":[{"type":"open","t1":"#leftup","t2":"#leftdown","step":0.2}]},
        {"id":"right","position":[3,3],"components":[{"type":"open","t1":"#rightup","t2":"#rightdown","step":0.2}]},
        {"id":"leftup","position":[-3,3]},{"id":"leftdown","position":[-3,0]},
        {"id":"rightup","position":[3,3]},{"id":"rightdown","position":[3,0]},
        {"id":"dropper","position":[0,8]},{"id":"crate","tag":"box","position":[-20,0]})");
}

int doors(TestGame& tg) {
    const int l = tg.get<Door>("left")->isopen, r = tg.get<Door>("right")->isopen;
    EXPECT_EQ(l, r) << "the two doors move together";
    return l;
}
float height(TestGame& tg, const char* id) { return tg.byId(id)->transform().position().y; }

// The lock's level, its first frame, and the ball entering the lock.
void ballEnters(TestGame& tg, const std::string& type, const std::string& fields = "") {
    ASSERT_TRUE(tg.load(lockLevel(type, fields)));
    tg.frames(1);
    touch(tg, "lock", "ball");
}

TEST(blockins, ShutsBehindTheBallOnceStopsItsDropperAndOpensAfterItsTime) {
    TestGame tg;
    ASSERT_TRUE(tg.load(lockLevel("blockins", R"(,"mydealy":3,"bombstop":"#dropper")")));
    tg.frames(1);
    touch(tg, "lock", "crate");
    EXPECT_EQ(doors(tg), 0) << "only the ball shuts it";
    touch(tg, "lock", "ball");
    EXPECT_EQ(doors(tg), 2);
    EXPECT_FALSE(at(tg, "dropper").activeSelf());
    tg.seconds(1);
    EXPECT_NEAR(height(tg, "left"), 0, 0.01f);
    EXPECT_NEAR(height(tg, "right"), 0, 0.01f);
    tg.seconds(1.95);
    EXPECT_EQ(doors(tg), 2);
    tg.seconds(0.1);
    EXPECT_EQ(doors(tg), 1);
    tg.seconds(1);
    EXPECT_NEAR(height(tg, "left"), 3, 0.01f);

    touch(tg, "lock", "ball");  // fired once per load
    tg.seconds(4);
    EXPECT_EQ(doors(tg), 1);
}

TEST(blockins, NoTimeOpensTheDoorsOnTheNextFrame) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ballEnters(tg, "blockins"));
    EXPECT_EQ(doors(tg), 2);
    tg.frames(1);
    EXPECT_EQ(doors(tg), 1);
}

TEST(blockins1, StaysShutUntilItsOperationAndIsCalledByName) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ballEnters(tg, "blockins1"));
    tg.seconds(10);
    EXPECT_EQ(doors(tg), 2);
    ASSERT_TRUE(rs::invokeOperation(*tg.get<blockins1>("lock"), "myfuction"));
    EXPECT_EQ(doors(tg), 1);
    touch(tg, "lock", "ball");
    EXPECT_EQ(doors(tg), 1);
}

// The bomb dropper of the arena fell before the ball got there: the arena is open for
// good, and walking in afterwards must not lock the ball in with nothing left to open it.
TEST(blockins1, AnArenaOpenedBeforeTheBallCameNeverShutsOnIt) {
    TestGame tg;
    ASSERT_TRUE(tg.load(lockLevel("blockins1")));
    tg.frames(1);
    tg.get<blockins1>("lock")->myfuction();
    touch(tg, "lock", "ball");
    tg.seconds(1);
    EXPECT_EQ(doors(tg), 1);
    EXPECT_NEAR(height(tg, "left"), 3, 0.01f);
}

}  // namespace
