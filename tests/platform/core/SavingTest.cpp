// The game loop saves progress at the end of every frame that changed it. A disk that
// stops taking writes is said once, and once more when it takes them again; meanwhile the
// game plays on from the values in memory.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Counts frames into the store, as a level's counters do.
class FrameCounter : public Behaviour {
public:
    void onFrame() override { store().set("frames", store().get("frames") + 1); }
};

long count(const std::vector<std::string>& lines, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(Saving, AFullDiskIsSaidOnceTheGameGoesOnAndItsEndIsSaidToo) {
    TestGame tg([](Registry& r) { r.add<FrameCounter>("FrameCounter", false); });
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"c","components":[{"type":"FrameCounter"}]}]})"));
    tg.frames(2);
    tg.store().simulateWriteFailure("database or disk is full");
    tg.frames(30);
    EXPECT_TRUE(tg->saveFailing());
    EXPECT_EQ(tg.store().get("frames"), 32) << "every frame still counts, from memory";
    ASSERT_EQ(tg->log().errors().size(), 1u) << "one message, not one a frame";
    EXPECT_NE(tg->log().errors()[0].find("progress not saved: could not save progress to :memory:: database or disk is full"),
              std::string::npos)
        << tg->log().errors()[0];

    tg.store().simulateWriteFailure("");
    tg.frames(5);
    EXPECT_FALSE(tg->saveFailing());
    EXPECT_FALSE(tg.store().dirty()) << "everything held in memory is written";
    EXPECT_EQ(count(tg->trace().lines(), "progress saved again"), 1);

    tg.store().simulateWriteFailure("disk I/O error");
    tg.frames(5);
    EXPECT_EQ(tg->log().errors().size(), 2u) << "a new failure is said again";
}

}  // namespace
