// A start binding calls its operations once, when its entity starts: for a scene or
// a template that needs a behaviour's own `start` operation run at that moment.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/ui/StartBinding.h"
#include "support/TestGame.h"
#include "UiProbe.h"

using namespace rs;
using rs::test::ClickProbe;
using rs::test::TestGame;

namespace {

// Its `start` operation needs what its start hook took.
class Starter : public Behaviour {
public:
    // Set by the start hook and read only by start(), so it tells which of the two ran first.
    bool hooked = false;
    // One entry per call of start(), true if the start hook had already run. The size counts the
    // calls and the values show the order, so one vector answers both questions.
    std::vector<bool> startsSawHook;
    void reflect(Reflect& r) override { r.op("start", &Starter::start); }
    void onStart() override { hooked = true; }
    void start() { startsSawHook.push_back(hooked); }
};

struct StartBindings : ::testing::Test {
    // Both types are registered while the game is built, because the scenes below name them as
    // strings.
    TestGame tg{[](Registry& r) {
        rs::test::registerClickProbe(r);
        r.add<Starter>("Starter", false);
    }};
};

// The scene lists Starter before StartBinding on the same entity, and that order is what the test
// relies on. The second target sits on an entity listed later in the scene.
TEST_F(StartBindings, CallOnceAtTheStartAfterTheStartHooksListedBeforeThem) {
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"bomb","components":[{"type":"Starter"},{"type":"StartBinding","onStart":["#bomb/Starter.start","#probe.a"]}]},
        {"id":"probe","components":[{"type":"ClickProbe"}]}]})"));
    Starter& s = *tg.get<Starter>("bomb");
    EXPECT_TRUE(s.startsSawHook.empty()) << "nothing is called before the start";
    tg.frames(1);
    // Comparing the whole vector checks two things: a second call would give {true, true}, and a
    // call before the hook would give {false}.
    EXPECT_EQ(s.startsSawHook, std::vector<bool>{true}) << "listed after the behaviour, it runs after its start hook";
    EXPECT_EQ(tg.get<ClickProbe>("probe")->a, 1) << "bindings may name other entities";
    tg.frames(5);
    EXPECT_EQ(s.startsSawHook.size(), 1u) << "once";
    EXPECT_TRUE(tg->log().errors().empty());
}

// Two reasons for waiting, one per entity: "later" is an inactive entity with an enabled binding,
// "off" an active entity with a disabled binding. Each has its own counter, so a failure shows
// which wait broke.
TEST_F(StartBindings, WaitForTheirEntityToWakeAndThemselvesToBeEnabled) {
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"probe","components":[{"type":"ClickProbe"}]},
        {"id":"later","active":false,"components":[{"type":"StartBinding","onStart":["#probe.a"]}]},
        {"id":"off","components":[{"type":"StartBinding","enabled":false,"onStart":["#probe.b"]}]}]})"));
    ClickProbe& probe = *tg.get<ClickProbe>("probe");
    // Several frames, so a binding that merely started late would be caught as well.
    tg.frames(3);
    EXPECT_EQ(probe.a, 0);
    EXPECT_EQ(probe.b, 0);
    tg.byId("later")->setActive(true);
    tg.get<StartBinding>("off")->setEnabled(true);
    tg.frames(1);
    EXPECT_EQ(probe.a, 1);
    EXPECT_EQ(probe.b, 1);
}

// The first target is good and the second names an entity that is not in the scene, so one bad
// entry in the list is enough to refuse the whole load.
TEST_F(StartBindings, ABindingToNothingRefusesTheSceneWithItsField) {
    std::string error;
    EXPECT_FALSE(tg.load(R"({"entities":[
        {"id":"probe","components":[{"type":"ClickProbe"}]},
        {"id":"s","components":[{"type":"StartBinding","onStart":["#probe.c","#nobody/Starter.start"]}]}]})",
                         &error));
    EXPECT_NE(error.find("'s'"), std::string::npos) << error;
    EXPECT_NE(error.find("onStart"), std::string::npos) << error;
    EXPECT_NE(error.find("nobody"), std::string::npos) << error;
}

// The entity "s" is loaded inactive: its targets are all there at load, and one can be destroyed
// before the binding starts.
TEST_F(StartBindings, ATargetGoneBeforeTheStartIsReportedAndTheRestStillRuns) {
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"probe","components":[{"type":"ClickProbe"}]},
        {"id":"doomed","components":[{"type":"Starter"}]},
        {"id":"s","active":false,"components":[{"type":"StartBinding","onStart":["#doomed/Starter.start","#probe.c"]}]}]})"));
    tg->destroy(tg.byId("doomed"));
    // A frame passes between the destroy and the waking, so the target is gone by the time the
    // binding starts.
    tg.frames(1);
    tg.byId("s")->setActive(true);
    tg.frames(1);
    // The gone target is listed first, so a count of 1 shows that the list goes on past a failed
    // entry.
    EXPECT_EQ(tg.get<ClickProbe>("probe")->c, 1);
    EXPECT_EQ(tg->log().errors().size(), 1u) << "the gone target is named, as an error";
}

}  // namespace
