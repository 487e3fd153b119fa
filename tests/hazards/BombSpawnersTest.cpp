// Bomb spawners fire once, on the ball's first entry: one bomb, two bombs, or
// a bomb while two doors stand aside for `mydealy` seconds.

#include <gtest/gtest.h>

#include "hazards/BombScene.h"
#include "hazards/BombSpawners.h"
#include "mechanisms/Doors.h"

using namespace bombtest;

namespace {

// The bomb templates are scene entities tagged "drop1" and "drop2", parked out of the way.
const std::string drops = R"(
    {"id":"bombA","tag":"drop1","position":[0,50]},{"id":"bombB","tag":"drop2","position":[0,50]},
    {"id":"spotA","position":[4,3]},{"id":"spotB","position":[8,3]},{"id":"crate","tag":"box"})";

// A spawned copy keeps its template's tag, so the tag alone would also return the template parked
// at (0, 50). Only ids containing '~' are counted, which leaves out "bombA" and "bombB".
std::vector<rs::Vec3> dropped(TestGame& tg, const std::string& tag) {
    std::vector<rs::Vec3> at;
    for (rs::Entity* e : tg->findAllTagged(tag))
        if (e->id().find('~') != std::string::npos) at.push_back(e->transform().position());
    return at;
}

// One spawner type per row. `fields` is raw JSON pasted in after the type, so it must not end with
// a comma.
struct Spawner {
    const char* type;
    const char* fields;
    std::vector<rs::Vec3> first, second;  // where each kind of bomb falls
};

class BombSpawnerMember : public ::testing::TestWithParam<Spawner> {};

TEST_P(BombSpawnerMember, DropsItsBombsAtTheirPointsOnTheBallsFirstEntryOnly) {
    const Spawner c = GetParam();
    TestGame tg;
    // The raw string stops inside the quotes of "type", so the escaped quote after `c.type` closes
    // that string before the fields follow.
    ASSERT_TRUE(tg.load(bombLevel(drops + R"(,{"id":"spawner","components":[{"type":")" + c.type + "\"," + c.fields + "}]}")));
    tg.frames(1);
    touch(tg, "spawner", "crate");
    EXPECT_TRUE(dropped(tg, "drop1").empty()) << "only the ball";
    touch(tg, "spawner", "ball");
    // The second entry comes before a frame has run and the third after one, so the once-only rule
    // must take effect within the first contact itself.
    touch(tg, "spawner", "ball");
    tg.frames(1);
    touch(tg, "spawner", "ball");
    // Comparing whole vectors checks number and place together: spotA at [4,3] gives one entry (4,
    // 3, 0), and a second bomb would make the vector longer.
    EXPECT_EQ(dropped(tg, "drop1"), c.first);
    EXPECT_EQ(dropped(tg, "drop2"), c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Members, BombSpawnerMember,
    ::testing::Values(Spawner{"bombintintite", R"("bomb":"#bombA","t":"#spotA")", {{4, 3, 0}}, {}},
                      Spawner{"bombintintite1", R"("bomb1":"#bombA","bomb2":"#bombB","t1":"#spotA","t2":"#spotB")",
                              {{4, 3, 0}}, {{8, 3, 0}}},
                      Spawner{"bombintintite2", R"("bomb":"#bombB","t":"#spotB","mydealy":2)", {}, {{8, 3, 0}}}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(BombSpawner, WithoutATemplateOrASpawnPointNothingFalls) {
    TestGame tg;
    // Spawner "a" has a point but no bomb. Spawner "b" has its first bomb without `t1` and its
    // second point without `bomb2`, so a bomb must not borrow the other pair's point.
    ASSERT_TRUE(tg.load(bombLevel(drops + R"(,{"id":"a","components":[{"type":"bombintintite","t":"#spotA"}]},
        {"id":"b","components":[{"type":"bombintintite1","bomb1":"#bombA","t2":"#spotB"}]})")));
    tg.frames(1);
    touch(tg, "a", "ball");
    touch(tg, "b", "ball");
    tg.frames(2);
    EXPECT_TRUE(dropped(tg, "drop1").empty());
    EXPECT_TRUE(dropped(tg, "drop2").empty());
}

// Two doors at their first targets; the spawner sends them to their second targets
// and, 2 s later, back.
TEST(bombintintite2, OpensTheDoorsAsItDropsAndClosesThemMydealySecondsLater) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(drops + R"(,
        {"id":"door1","position":[10,0],"components":[{"type":"open","t1":"#d1a","t2":"#d1b","step":0.5}]},
        {"id":"door2","position":[14,0],"components":[{"type":"open","t1":"#d2a","t2":"#d2b","step":0.5}]},
        {"id":"d1a","position":[10,0]},{"id":"d1b","position":[10,4]},{"id":"d2a","position":[14,0]},{"id":"d2b","position":[14,-4]},
        {"id":"spawner","components":[{"type":"bombintintite2","bomb":"#bombA","t":"#spotA","mydealy":2,
            "myopenscript1":"#door1","myopenscript2":"#door2"}]})")));
    tg.frames(1);
    touch(tg, "spawner", "ball");
    // No frame runs between the touch and these checks, so both the door change and the drop must
    // happen inside the contact call.
    EXPECT_EQ(tg.get<open>("door1")->isopen, 2);
    EXPECT_EQ(tg.get<open>("door2")->isopen, 2);
    EXPECT_EQ(dropped(tg, "drop1").size(), 1u);
    tg.seconds(1);
    EXPECT_EQ(at(tg, "door1").transform().position(), rs::Vec3(10, 4, 0));
    EXPECT_EQ(at(tg, "door2").transform().position(), rs::Vec3(14, -4, 0));

    touch(tg, "spawner", "ball");  // a second entry does nothing
    // This is 1.95 s after the first entry, and the next 0.05 s completes `mydealy`. Had the entry
    // at 1 s restarted the delay, the doors would stay at 2 until 3 s and the check for 1 would
    // fail.
    tg.seconds(0.95);
    EXPECT_EQ(tg.get<open>("door1")->isopen, 2);
    tg.seconds(0.05);
    EXPECT_EQ(tg.get<open>("door1")->isopen, 1);
    EXPECT_EQ(tg.get<open>("door2")->isopen, 1);
    tg.seconds(1);
    EXPECT_EQ(at(tg, "door1").transform().position(), rs::Vec3(10, 0, 0));
    EXPECT_EQ(at(tg, "door2").transform().position(), rs::Vec3(14, 0, 0));
    tg.seconds(3);
    EXPECT_EQ(tg.get<open>("door1")->isopen, 1) << "once only";
    EXPECT_EQ(dropped(tg, "drop1").size(), 1u);
}

}  // namespace
