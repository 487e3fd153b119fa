// Taking a component off a live entity: its hooks end at once, its sequences never
// resume, references to it read empty, and what it did in the world (a shape, a body)
// goes with it, even when it removes itself from inside its own hook.

#include <gtest/gtest.h>

#include "platform/core/Game.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"
#include "Probes.h"
#include "../physics/PhysicsProbes.h"

using namespace rs;
using rs::test::HookProbe;
using rs::test::hooksOf;
using rs::test::TestGame;
using rs::test::WaitProbe;

namespace {

// Removes itself from its own frame hook, then keeps using its own members.
class SelfRemover : public Behaviour {
public:
    int frames = 0;
    void onFrame() override {
        ++frames;
        // The hook is still running on this object, so the removal must leave it allocated;
        // deleting it here would make the next line write to freed memory.
        entity().remove(*this);
        ++frames;  // still a valid object until the frame ends
    }
};

// Removes the component of type `type` from `target` at its next frame hook, as game code does.
class Remover : public Behaviour {
public:
    Ref<Entity> target;
    // Doubles as the switch: while it is empty the remover idles, and a test arms it by assigning
    // a type name.
    std::string type;
    void reflect(Reflect& r) override { r("target", target)("type", type); }
    void onFrame() override {
        if (type.empty() || !target) return;
        // A component removed earlier in the frame can still be in the list, so the lifetime check
        // passes over it and finds a living one of the same type. The loop stops right after a
        // removal, so one request takes off at most one component.
        for (const auto& c : target->components())
            if (c->typeName() == type && c->lifetime().alive()) {
                target->remove(*c);
                break;
            }
        // Cleared even when nothing matched, so a request is tried in one frame only.
        type.clear();
    }
};

struct RemoveComponent : ::testing::Test {
    TestGame tg{[](Registry& r) {
        rs::test::registerProbes(r);
        r.add<SelfRemover>("SelfRemover", false);
        r.add<Remover>("Remover", false);
        r.add<rs::test::ContactProbe>("ContactProbe", false);
    }};
    // This empties the hook journal only; ContactProbe keeps a separate one, which the test that
    // uses it clears itself.
    void SetUp() override { HookProbe::journal().clear(); }
};

TEST_F(RemoveComponent, ABehaviourGetsItsLastHooksAtOnceAndNothingAfter) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[
        {"type":"HookProbe","name":"gone"},{"type":"HookProbe","name":"kept"}]}]})"));
    tg.frames(3);
    Entity& a = *tg.byId("a");
    // The probes come in the order of the description, so the first is the one named "gone".
    HookProbe* gone = a.getAll<HookProbe>()[0];
    Ref<HookProbe> ref(gone);
    ASSERT_TRUE(a.remove(*gone));
    // No frame has ended since the first removal, so the pointer still refers to an existing
    // object and may be passed again.
    EXPECT_FALSE(a.remove(*gone)) << "removing twice does nothing";
    EXPECT_FALSE(ref) << "a reference to it reads empty at once";
    EXPECT_EQ(a.get<HookProbe>()->name, "kept") << "lookups on the entity skip it";
    EXPECT_EQ(a.getAll<HookProbe>().size(), 1u);
    auto j = hooksOf("gone");
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(j.end() - 2, j.end()), (std::vector<std::string>{"disable", "destroyed"}));
    const size_t n = j.size();
    tg.frames(5);
    EXPECT_EQ(hooksOf("gone").size(), n) << "no frame or physics hooks after removal";
    // The kept probe lacks the two closing entries, so it starts two behind, and five frames add
    // at least five frame hooks.
    EXPECT_GT(hooksOf("kept").size(), n) << "the others go on";
    // Switching the entity off and on would send disable and enable to any component it still
    // served.
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(hooksOf("gone").size(), n) << "nor does the entity waking again bring it back";
}

TEST_F(RemoveComponent, ItsTimedSequencesNeverResume) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"WaitProbe","seconds":0.1}]}]})"));
    tg.frames(1);
    WaitProbe* w = tg.get<WaitProbe>("a");
    w->begin();
    // The count is compared relative to this value, so the test does not depend on what else the
    // scheduler runs.
    const size_t running = tg->scheduler().running();
    ASSERT_GE(running, 1u);
    tg.byId("a")->remove(*w);
    tg.seconds(0.5);  // the removed object is deleted at the first frame's end: resuming it would be a use after free
    EXPECT_EQ(tg->scheduler().running(), running - 1);
    EXPECT_NE(tg.byId("a"), nullptr) << "the entity stays";
}

TEST_F(RemoveComponent, OneRemovedBeforeItsStartNeverStarts) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"HookProbe"}]}]})"));
    // No frame has run yet, so the probe has had create and enable but not start. It still gets
    // the closing pair, which shows that disable follows enable and does not depend on start.
    tg.byId("a")->remove(*tg.get<HookProbe>("a"));
    tg.frames(3);
    EXPECT_EQ(hooksOf("a"), (std::vector<std::string>{"create", "enable", "disable", "destroyed"}));
}

TEST_F(RemoveComponent, ABehaviourMayRemoveItselfInsideItsOwnHook) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"SelfRemover"},{"type":"HookProbe"}]}]})"));
    Ref<SelfRemover> ref(tg.get<SelfRemover>("a"));
    tg.frames(1);
    EXPECT_FALSE(ref);
    tg.frames(3);
    EXPECT_EQ(tg.get<SelfRemover>("a"), nullptr);
    auto j = hooksOf("a");
    // One frame with the removal and three after it make four, so the probe misses no frame, not
    // even the one in which the component before it left the list.
    EXPECT_EQ(std::count(j.begin(), j.end(), "frame"), 4) << "the behaviour after it keeps its hooks";
}

TEST_F(RemoveComponent, OnAnInactiveEntityOnlyTheDestructionHookRuns) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[{"type":"HookProbe"}]}]})"));
    tg.frames(1);
    tg.byId("a")->setActive(false);
    // Clearing after the deactivation drops the disable entry that it caused; what remains to be
    // seen is that the removal does not send a second one.
    HookProbe::journal().clear();
    tg.byId("a")->remove(*tg.get<HookProbe>("a"));
    EXPECT_EQ(hooksOf("a"), std::vector<std::string>{"destroyed"});
    tg.byId("a")->setActive(true);
    tg.frames(2);
    EXPECT_EQ(hooksOf("a"), std::vector<std::string>{"destroyed"});
}

TEST_F(RemoveComponent, ACopyMadeInTheSameFrameLeavesTheRemovedComponentOut) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a","components":[
        {"type":"HookProbe","name":"gone"},{"type":"WaitProbe","seconds":0.25},{"type":"HookProbe","name":"kept"}]}]})"));
    tg.frames(1);
    Entity& a = *tg.byId("a");
    // The copy is made before a frame ends, while the removed probe may still be listed on the
    // original, so copying has to leave it out by itself.
    a.remove(*a.getAll<HookProbe>()[0]);
    Entity* copy = tg->copy(a);
    ASSERT_NE(copy, nullptr);
    const auto probes = copy->getAll<HookProbe>();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->name, "kept");
    ASSERT_NE(copy->get<WaitProbe>(), nullptr);
    EXPECT_FLOAT_EQ(copy->get<WaitProbe>()->seconds, 0.25f) << "the others keep their fields";
    tg.frames(1);
    EXPECT_EQ(copy->components().size(), 3u) << "transform, wait probe, kept probe";
}

TEST_F(RemoveComponent, TheTransformStays) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"a"}]})"));
    Entity& a = *tg.byId("a");
    EXPECT_FALSE(a.remove(a.transform()));
    tg.frames(1);
    // The same address as before shows that the refused removal did not replace the transform
    // either.
    EXPECT_EQ(&a.transform(), tg.byId("a")->get<Transform>());
    EXPECT_FALSE(tg->log().errors().empty()) << "a refusal is said, not silent";
}

TEST_F(RemoveComponent, ARemovedTriggerEndsItsContactsAndARemovedBodyLeavesItsShapesStanding) {
    rs::test::ContactProbe::journal().clear();
    // The box has no gravity and sits inside the 4 by 4 trigger, so their contact lasts until the
    // trigger is removed. The remover has no type yet and therefore waits.
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"zone","position":[0,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[4,4]},{"type":"ContactProbe"}]},
        {"id":"box","position":[0,0],"components":[{"type":"RigidBody","gravityScale":0},{"type":"BoxCollider"},{"type":"ContactProbe"}]},
        {"id":"faller","position":[10,5],"components":[{"type":"RigidBody"},{"type":"CircleCollider"}]},
        {"id":"remover","components":[{"type":"Remover","target":"#zone"}]}]})"));
    tg.frames(3);
    // A reference, not a copy, so later searches also see the entries that the following frames
    // add.
    auto& log = rs::test::ContactProbe::journal();
    ASSERT_NE(std::find(log.begin(), log.end(), "box:tenter:zone"), log.end());
    // The removal happens in the remover's next frame hook, so frames must run before its effect
    // can be checked.
    tg.get<Remover>("remover")->type = "BoxCollider";
    tg.frames(3);
    EXPECT_EQ(tg.get<BoxCollider>("zone"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "box:texit:zone"), log.end()) << "the survivor hears the end";
    // Both sides must have heard the same number of stay calls; a difference would mean that one
    // side was told of a contact the other was not.
    EXPECT_EQ(std::count(log.begin(), log.end(), "box:tstay:zone"), std::count(log.begin(), log.end(), "zone:tstay:box"));
    const size_t stays = std::count(log.begin(), log.end(), "box:tstay:zone");
    tg.frames(5);
    EXPECT_EQ(size_t(std::count(log.begin(), log.end(), "box:tstay:zone")), stays) << "no contacts after the shape went";

    // Without its body the falling ball's shape stands where it is, as a shape without a body does.
    Entity& faller = *tg.byId("faller");
    tg.seconds(0.3);
    ASSERT_LT(faller.transform().position().y, 5) << "it was falling";
    // The target is changed before the type is set, and both are read together in the next frame
    // hook.
    tg.get<Remover>("remover")->target.reset(&faller);
    tg.get<Remover>("remover")->type = "RigidBody";
    tg.frames(1);
    ASSERT_EQ(faller.get<RigidBody>(), nullptr);
    // The height is read after the frame that removed the body, so any fall before the removal is
    // already included and the next half second must add nothing.
    const float y = faller.transform().position().y;
    tg.seconds(0.5);
    EXPECT_FLOAT_EQ(faller.transform().position().y, y);
    EXPECT_NE(faller.get<CircleCollider>(), nullptr);
}

}  // namespace
