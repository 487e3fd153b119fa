// A trigger whose scene left its reference empty says so when the ball enters, naming
// the entity and the field, and the game goes on.

#include <gtest/gtest.h>

#include "TriggerScene.h"

using namespace triggertest;

namespace {

struct EmptyCase {
    const char* trigger;  // the component as the scene gives it
    const char* named;    // what the warning names
};
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.named; }

class EmptyReference : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyReference, IsNamedAtTheEntryAndNothingBreaks) {
    TestGame tg;
    tg->log().setQuiet(true);
    std::string error;
    ASSERT_TRUE(tg.load(triggerScene(GetParam().trigger), &error)) << error;
    tg.seconds(0.2);
    enter(tg);
    leave(tg);
    EXPECT_EQ(traced(tg, std::string("'area': ") + GetParam().named).size(), 1u);
    EXPECT_TRUE(tg->log().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, EmptyReference,
    ::testing::Values(EmptyCase{R"({"type":"appearother"})", "appearother.myobject"},
                      EmptyCase{R"({"type":"desother"})", "desother.myobject1"},
                      EmptyCase{R"({"type":"followactive"})", "followactive.mypath"},
                      EmptyCase{R"({"type":"firecircle1","t1":"#ball"})", "firecircle1.fire1"},
                      EmptyCase{R"({"type":"l61"})", "l61.l1"},
                      EmptyCase{R"({"type":"disablefallow"})", "disablefallow.Object1"},
                      EmptyCase{R"({"type":"enblefallow"})", "enblefallow.Object1"},
                      EmptyCase{R"({"type":"destroyother","dealy":0.1})", "destroyother.myobject"}),
    [](const auto& info) {
        std::string name = info.param.named;
        name.erase(name.find('.'), 1);
        return name;
    });

}  // namespace
