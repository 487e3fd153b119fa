// A trigger entered (or left) by an entity with the bound tag calls operations by name.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/ui/TriggerBinding.h"
#include "support/TestGame.h"
#include "UiProbe.h"

using namespace rs;
using rs::test::ClickProbe;
using rs::test::TestGame;

namespace {

TEST(TriggerBinding, TheTaggedEntityEnteringOrLeavingCallsTheBoundOperations) {
    TestGame tg(rs::test::registerClickProbe);
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"probe","components":[{"type":"ClickProbe"}]},
      {"id":"gate","components":[{"type":"TriggerBinding","tag":"p","onEnter":["#probe/ClickProbe.a","#probe.b"],"onExit":["#probe/ClickProbe.c"]}]},
      {"id":"anything","components":[{"type":"TriggerBinding","onEnter":["#probe/ClickProbe.c"]}]},
      {"id":"ball","tag":"p"},{"id":"zombie","tag":"zom"}]})",
                        &err))
        << err;
    tg.frames(1);
    Entity& gate = *tg.byId("gate");
    ClickProbe& probe = *tg.get<ClickProbe>("probe");
    gate.deliverContact(Entity::Contact::TriggerEnter, *tg.byId("zombie"));
    EXPECT_EQ(probe.a, 0) << "another tag calls nothing";
    gate.deliverContact(Entity::Contact::TriggerEnter, *tg.byId("ball"));
    gate.deliverContact(Entity::Contact::TriggerStay, *tg.byId("ball"));
    EXPECT_EQ(probe.a, 1);
    EXPECT_EQ(probe.b, 1);
    gate.deliverContact(Entity::Contact::TriggerExit, *tg.byId("ball"));
    EXPECT_EQ(probe.c, 1);

    tg.byId("anything")->deliverContact(Entity::Contact::TriggerEnter, *tg.byId("zombie"));
    EXPECT_EQ(probe.c, 2) << "no tag: every entity counts";

    tg.get<TriggerBinding>("gate")->setEnabled(false);
    gate.deliverContact(Entity::Contact::TriggerEnter, *tg.byId("ball"));
    EXPECT_EQ(probe.a, 1) << "a disabled binding calls nothing";
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST(TriggerBinding, ABindingToNothingIsReportedWhenTheSceneStarts) {
    TestGame tg(rs::test::registerClickProbe);
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"gate","components":[{"type":"TriggerBinding","tag":"p","onEnter":["#door/opendoor.open"]}]},
      {"id":"ball","tag":"p"}]})"));
    const auto& lines = tg->trace().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("warning") != std::string::npos && l.find("entity 'gate': TriggerBinding.onEnter[0]") != std::string::npos;
    }));
    tg.byId("gate")->deliverContact(Entity::Contact::TriggerEnter, *tg.byId("ball"));  // logs, never crashes
    EXPECT_EQ(tg->log().errors().size(), 1u);
}

}  // namespace
