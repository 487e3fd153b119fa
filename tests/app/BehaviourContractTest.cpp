// One contract for every behaviour the game registers: built with its defaults and no
// references, alone in a scene, it starts, steps, sleeps through its timed sequences, is
// deactivated, reactivated and destroyed without crashing or touching freed memory (the
// sanitizer build checks the last part). A missing reference must make a step do nothing.

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "platform/data/Registry.h"
#include "support/TestGame.h"

namespace {

std::vector<std::string> behaviourNames() {
    rs::Registry r;
    registerAllTypes(r);
    std::vector<std::string> out;
    for (const rs::TypeInfo* t : r.all())
        if (t->behaviour && t->listed) out.push_back(t->name);
    return out;
}

class EveryBehaviour : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBehaviour, SurvivesALifeWithoutItsReferences) {
    rs::test::TestGame tg;
    const std::string doc = R"({"entities":[{"id":"subject","components":[{"type":")" + GetParam() + R"("}]},
        {"id":"floor","tag":"l","position":[0,-2]}]})";
    std::string error;
    ASSERT_TRUE(tg.load(doc, &error)) << error;
    rs::Entity* subject = tg.byId("subject");
    ASSERT_NE(subject, nullptr);
    tg.seconds(3);
    if ((subject = tg.byId("subject"))) {  // it may have removed itself
        subject->setActive(false);
        tg.seconds(0.5);
        subject->setActive(true);
        tg.seconds(0.5);
        tg->destroy(subject);
    }
    tg.seconds(3);
    EXPECT_EQ(tg.byId("subject"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryBehaviour, ::testing::ValuesIn(behaviourNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
