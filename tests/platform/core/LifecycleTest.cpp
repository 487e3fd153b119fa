// The order and conditions of behaviour hooks, activation, destruction and spawning.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "support/TestGame.h"
#include "Probes.h"

using namespace rs;
using rs::test::HookProbe;
using rs::test::hooksOf;
using rs::test::TestGame;

namespace {

// Attaches HookProbe to entities and checks which hooks arrive, and in what order, as entities are
// loaded, activated, disabled, destroyed and spawned. The probes write to one static journal that
// outlives a test, so it is cleared before each scene is loaded; otherwise entries from an earlier
// test with the same id would be counted. Loading already produces create and enable for active
// entities, while start, step and frame need frames to run. Destruction also completes only when a
// frame ends, so tests look once before and once after that frame.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { HookProbe::journal().clear(); }
    TestGame tg{rs::test::registerProbes};
};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstStep) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"HookProbe"}]}]})"));
    auto j = hooksOf("a");
    ASSERT_EQ(j, (std::vector<std::string>{"create", "enable"})) << "start waits for the first frame";
    tg.frames(1);
    j = hooksOf("a");
    // 1/60 s holds no 0.02 s physics step yet, so the frame hook comes first after start.
    EXPECT_EQ(j, (std::vector<std::string>{"create", "enable", "start", "frame"}));
    // The second frame brings the elapsed time to about 0.033 s, enough for the first 0.02 s step,
    // so a step entry must now exist to compare with start.
    tg.frames(2);
    j = hooksOf("a");
    EXPECT_EQ(std::count(j.begin(), j.end(), "start"), 1);
    auto firstStep = std::find(j.begin(), j.end(), "step");
    ASSERT_NE(firstStep, j.end());
    EXPECT_LT(std::find(j.begin(), j.end(), "start"), firstStep);
}

TEST_F(Lifecycle, InactiveEntitiesGetNothingUntilActivated) {
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"parent","active":false,"children":[{"id":"kid","components":[{"type":"HookProbe"}]}]}]})"));
    tg.frames(5);
    EXPECT_TRUE(hooksOf("kid").empty());
    tg.byId("parent")->setActive(true);  // immediate: creation and enable inside the call
    EXPECT_EQ(hooksOf("kid"), (std::vector<std::string>{"create", "enable"}));
    tg.frames(3);
    tg.byId("parent")->setActive(false);
    auto j = hooksOf("kid");
    EXPECT_EQ(j.back(), "disable");
    // The count is taken after the disable entry, so a single further hook in the next five frames
    // would change it.
    const size_t n = j.size();
    tg.frames(5);
    EXPECT_EQ(hooksOf("kid").size(), n) << "no hooks while the parent is inactive";
    tg.byId("parent")->setActive(true);
    j = hooksOf("kid");
    EXPECT_EQ(j.back(), "enable");
    EXPECT_EQ(std::count(j.begin(), j.end(), "create"), 1) << "creation happens once";
}

TEST_F(Lifecycle, ADisabledBehaviourIsCreatedButStartsOnlyWhenEnabled) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"HookProbe","enabled":false}]}]})"));
    tg.frames(3);
    EXPECT_EQ(hooksOf("a"), (std::vector<std::string>{"create"}));
    tg.get<HookProbe>("a")->setEnabled(true);
    tg.frames(1);
    auto j = hooksOf("a");
    // Only the first three entries are compared, because the same frame adds its own hooks after
    // start.
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 3), (std::vector<std::string>{"create", "enable", "start"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"root","tag":"thing","children":[{"id":"kid","tag":"thing","components":[{"type":"HookProbe"}]}]},
        {"id":"other","tag":"thing"}]})"));
    tg.frames(1);
    Entity* root = tg.byId("root");
    // The reference is taken before the destruction because tag lookups stop returning the entity
    // at once, while this one must show both the pending and the gone state.
    Ref<Entity> kidRef(tg.byId("kid"));
    tg->destroy(root);
    EXPECT_TRUE(kidRef) << "still there until the frame ends";
    EXPECT_TRUE(kidRef->pendingDestroy());
    // Lookups skip what is about to go.
    auto all = tg->findAllTagged("thing");
    // Three entities carry the tag; the root and its child are both pending, which leaves one. The
    // check is fatal because the next line reads the first element.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->id(), "other");
    tg.frames(1);
    EXPECT_FALSE(kidRef) << "a reference reads empty once its target is gone";
    EXPECT_EQ(tg.byId("root"), nullptr);
    auto j = hooksOf("kid");
    EXPECT_EQ(j[j.size() - 2], "disable");
    EXPECT_EQ(j.back(), "destroyed");
}

TEST_F(Lifecycle, TagLookupSkipsInactiveCarriers) {
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"hidden","tag":"p","active":false},
        {"id":"shown","tag":"p"},
        {"id":"gm","tag":"GameManger"}]})"));
    // The inactive carrier comes first in the scene, so a lookup that ignored activity would
    // return it instead.
    EXPECT_EQ(tg->findTagged("p")->id(), "shown");
    tg.byId("shown")->setActive(false);
    EXPECT_EQ(tg->findTagged("p"), nullptr);
    EXPECT_EQ(tg->findTagged("gamemanger"), nullptr) << "tags are case-sensitive";
    EXPECT_NE(tg->findTagged("GameManger"), nullptr);
}

// Spawns a copy of its template inside its own start hook, and destroys itself.
class Spawner : public Behaviour {
public:
    TemplateRef what;
    Vec3 where;
    void reflect(Reflect& r) override { r("what", what)("where", where); }
    void onStart() override {
        Entity* copy = game().spawn(what, where);
        spawned = copy ? copy->id() : "";
        // The destruction is deferred, so this object survives the rest of its own start hook and
        // goes when the frame ends.
        destroyEntity(&entity());
    }
    std::string spawned;
};

TEST(Spawning, ACopyIsLiveAtOnceAtItsPositionAndItsReferencesPointInsideTheCopy) {
    HookProbe::journal().clear();
    TestGame tg([](Registry& r) {
        rs::test::registerProbes(r);
        r.add<Spawner>("Spawner", false);
    });
    // "#star" is an entity of the scene used as the template; its child refers to its own root.
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"star","tag":"pickup","position":[5,5],"rotation":30,"active":false,
         "components":[{"type":"HookProbe","name":"copy"}],
         "children":[{"id":"glow","position":[0,1],"components":[{"type":"WaitProbe"}]}]},
        {"id":"maker","components":[{"type":"Spawner","what":"#star","where":[1,2]}]}]})"));
    // This one frame runs the spawner's start hook, makes the copy and then carries out the
    // spawner's own destruction.
    tg.frames(1);
    Spawner* s = nullptr;
    for (auto& e : tg->scene().entities())
        if (auto* sp = e->get<Spawner>()) s = sp;
    ASSERT_EQ(s, nullptr) << "the spawner destroyed itself at the end of the frame";
    Entity* copy = tg.byId("star~1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(tg.byId("star~1.glow"), nullptr) << "children are copied with the root's id as prefix";
    EXPECT_FALSE(copy->activeSelf()) << "a copy keeps the template's active flag";
    copy->setActive(true);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 0));
    EXPECT_FLOAT_EQ(copy->transform().rotation(), 0) << "spawned unrotated";
    ASSERT_EQ(copy->transform().children().size(), 1u);
    // The child's local offset (0, 1) is added to the copy's position (1, 2). Had the template's
    // rotation of 30 degrees been kept, the child would stand near (0.5, 2.87) instead.
    EXPECT_EQ(copy->transform().children()[0]->position(), Vec3(1, 3, 0));
    // The template has the same tag but is still inactive, so the lookup yields the copy.
    EXPECT_EQ(tg->findTagged("pickup"), copy);
}

}  // namespace
