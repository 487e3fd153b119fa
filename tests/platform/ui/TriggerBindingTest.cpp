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

// Contacts are handed straight to the entity, without bodies or a physics step. The counters are
// read right after each delivery with no frame between, so the bound operations must run inside
// deliverContact.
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
    // A stay between the enter and the exit must count for nothing: a and b are still 1 below.
    gate.deliverContact(Entity::Contact::TriggerStay, *tg.byId("ball"));
    EXPECT_EQ(probe.a, 1);
    EXPECT_EQ(probe.b, 1);
    gate.deliverContact(Entity::Contact::TriggerExit, *tg.byId("ball"));
    EXPECT_EQ(probe.c, 1);

    // The exit above left c at 1. This binding has no tag, so the zombie that the gate ignored
    // raises it to 2.
    tg.byId("anything")->deliverContact(Entity::Contact::TriggerEnter, *tg.byId("zombie"));
    EXPECT_EQ(probe.c, 2) << "no tag: every entity counts";

    tg.get<TriggerBinding>("gate")->setEnabled(false);
    // The same ball raised a to 1 earlier, so only the disabling can explain that it stays there.
    gate.deliverContact(Entity::Contact::TriggerEnter, *tg.byId("ball"));
    EXPECT_EQ(probe.a, 1) << "a disabled binding calls nothing";
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST(TriggerBinding, ABindingToNothingRefusesTheScene) {
    TestGame tg(rs::test::registerClickProbe);
    std::string err;
    EXPECT_FALSE(tg.load(R"({"entities":[{"id":"gate","components":[{"type":"TriggerBinding","tag":"p","onEnter":["#door/opendoor.open"]}]},
      {"id":"ball","tag":"p"}]})",
                         &err));
    // The whole message is pinned: scene name, entity, component, field with its index in the
    // list, the reference as written, and the cause. Changing its wording or order means changing
    // this text too.
    EXPECT_NE(err.find("fixture.json: entity 'gate': TriggerBinding.onEnter[0]: \"#door/opendoor.open\": no entity 'door'"),
              std::string::npos)
        << err;
}

}  // namespace
