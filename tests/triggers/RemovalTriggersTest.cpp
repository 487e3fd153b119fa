// Removal triggers: a delayed removal that several entries do not repeat, and the
// colour removers that open their block for their colour alone.

#include <gtest/gtest.h>

#include "TriggerScene.h"

using namespace triggertest;

namespace {

// Times here count from the first entry. Each enter or leave plays 0.1 s, so the second entry
// comes at 0.2 s and the three calls end at 0.3 s. The floor must still stand at 0.3 + 0.6 = 0.9 s
// and be gone at 1.05 s. If the second entry restarted the delay, the floor would last until about
// 1.2 s.
TEST(DestroyOther, TwoEntriesWithinTheDelayRemoveTheEntityOnceAtTheDelayAfterTheFirst) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(R"({"type":"destroyother","myobject":"#floor","dealy":1})",
                                     R"(,{"id":"floor","position":[5,-2]})"),
                        &error))
        << error;
    tg.seconds(0.2);
    enter(tg);  // 0.1 s in
    leave(tg);
    enter(tg);  // 0.3 s in
    tg.seconds(0.6);
    EXPECT_NE(tg.byId("floor"), nullptr);
    tg.seconds(0.15);
    EXPECT_EQ(tg.byId("floor"), nullptr);
    // Plays on to 1.55 s, past the 1.2 s at which a countdown from the second entry would run out.
    // Finding the floor already gone must raise neither an error nor a warning.
    tg.seconds(0.5);  // the second countdown ends on nothing
    EXPECT_TRUE(tg->log().errors().empty());
    EXPECT_TRUE(traced(tg, " warning ").empty());
}

struct ColourCase {
    const char* type;
    const char* colour;
};
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.type; }

class ColourRemover : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourRemover, OnlyItsColourOpensTheBlock) {
    const ColourCase& c = GetParam();
    // The red remover is tried with blue and the other two with red, so the wrong colour differs
    // from the trigger's own in each case.
    const std::string other = std::string(c.colour) == "red" ? "blue" : "red";
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(std::string(R"({"type":")") + c.type + R"(","block":"#wall"})",
                                     R"(,{"id":"wall","position":[3,0]})" + body("mine", c.colour, -4, 3) +
                                         body("theirs", other, -4, -3)),
                        &error))
        << error;
    tg.seconds(0.2);
    enter(tg);
    leave(tg);
    moveTo(tg, "theirs", 0, 0);
    EXPECT_NE(tg.byId("wall"), nullptr) << "neither the ball nor another colour";
    // The wrong-coloured body is not moved away first, so its presence must not keep the right
    // colour from opening the block.
    moveTo(tg, "mine", 0, 0);
    tg.seconds(0.05);
    EXPECT_EQ(tg.byId("wall"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Members, ColourRemover,
                         ::testing::Values(ColourCase{"orangedestoy", "orange"}, ColourCase{"reddestroy", "red"},
                                           ColourCase{"bluedestroy", "blue"}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
