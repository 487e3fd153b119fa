/*
 * Checks components that act on a contact, at their scene's start or after a set time. Each test
 * puts the entity under test, `k`, into the level built by levelScene and runs the scene's start
 * before looking at results. Contacts are delivered straight to the entity by touch, so most
 * scenes need no colliders. Effects are read from the store, the manager, the animator and the
 * entities' active flags, and a removal is looked for only after time has advanced. Tables feed
 * the parameterised suites with component types, contact kinds or stored values.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "play/GameManger.h"
#include "play/LevelScene.h"
#include "play/PlayTriggers.h"

using rs::test::levelscene::levelScene;
using rs::test::TestGame;
using rs::test::levelscene::touch;
using Contact = rs::Entity::Contact;

namespace {

// `fields` is spliced in directly after the type's value, so it has to begin with a comma unless
// it is empty.
std::string killer(const std::string& type, const std::string& fields = "") {
    return R"({"id":"k","components":[{"type":")" + type + "\"" + fields + "}]}";
}

// A second manager, switched on by the tests that remove the first, to see whether a killer calls again.
const std::string spareManager = R"({"id":"gm2","tag":"GameManger","active":false,"components":[{"type":"GameManger"}]})";

// Die was called on this manager: it lowered the health and began the death.
bool died(TestGame& tg, const std::string& manager = "gm") { return tg.get<GameManger>(manager)->myfristtime; }

// One row: a contact of `kind` with the ball on a component of `type`. `once` counts only in rows
// where `kills` is true, because the test returns early for the others.
struct Kill {
    const char* type;
    Contact kind;
    bool kills;
    bool once;  // a second touch (after a fresh manager) does not kill again
};

// The suite needs no state of its own; each case builds its level in the test body.
class Killer : public ::testing::TestWithParam<Kill> {};

TEST_P(Killer, ReportsTheDeathOfTheBallOnlyToItsContacts) {
    const Kill c = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(killer(c.type) + R"(,{"id":"box","tag":"box"},)" + spareManager)));
    tg.frames(1);
    // The box lacks the ball's tag. Its contact comes first, so it must neither kill nor use up
    // the single kill of a component that acts once.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "box", c.kind));
    EXPECT_FALSE(died(tg));
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball", c.kind));
    EXPECT_EQ(died(tg), c.kills);
    // Health starts at 3 and a death takes one, so a killing row reads 2 and a row such as tnew
    // with a collision still reads 3.
    EXPECT_EQ(tg.store().get("life1"), c.kills ? 2 : 3);
    if (!c.kills) return;

    // The first manager's flag is already set, so a second call could not be seen on it. It is
    // removed and a frame run before the spare is switched on, and another frame passes before the
    // touch so that the spare has started.
    tg->destroy(tg.byId("gm"));
    tg.frames(1);
    tg.byId("gm2")->setActive(true);
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball", c.kind));
    // DPE, whose row has `once` false, reaches the fresh manager as well; the other killers have
    // done their work and leave it alone.
    EXPECT_EQ(died(tg, "gm2"), !c.once);
}

const Contact T = Contact::TriggerEnter, C = Contact::CollisionEnter;

// The tirgger types in this table kill on both kinds of contact, tnew and DPE on the trigger kind
// alone. DPE is the one type that reports again.
INSTANTIATE_TEST_SUITE_P(
    Killers, Killer,
    ::testing::Values(Kill{"tirgger", T, true, true}, Kill{"tirgger", C, true, true}, Kill{"tirgger1", T, true, true},
                      Kill{"tirgger1", C, true, true}, Kill{"tirgger2", T, true, true}, Kill{"tirgger2", C, true, true},
                      Kill{"tirgger4", T, true, true}, Kill{"tirgger4", C, true, true}, Kill{"tnew", T, true, true},
                      Kill{"tnew", C, false, true}, Kill{"DPE", T, true, false}, Kill{"DPE", C, false, false}),
    [](const auto& info) {
        // Each type has one row per contact kind and gtest needs unique names, so the kind is
        // appended, as in `DPE_trigger`.
        return std::string(info.param.type) + (info.param.kind == Contact::TriggerEnter ? "_trigger" : "_collision");
    });

TEST(DPE, TouchedTwiceTheDeathRunsOnce) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(killer("DPE"))));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    // DPE itself would report twice, as the Killer table shows; the manager takes only the first
    // report, so health goes from 3 to 2 and not to 1.
    EXPECT_EQ(tg.store().get("life1"), 2);
}

// `killedFirst` lets the ball touch the killer before the circle does. `removed` tells whether the
// killer is gone one frame after the circle's contact.
struct Circle {
    const char* type;
    const char* circleTag;
    bool killedFirst;
    bool removed;
};

class CircleContact : public ::testing::TestWithParam<Circle> {};

TEST_P(CircleContact, RemovesTheKiller) {
    const Circle c = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(killer(c.type) + R"(,{"id":"circle","tag":")" + c.circleTag + "\"}")));
    tg.frames(1);
    if (c.killedFirst) touch(tg, "k", "ball");
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "circle", Contact::CollisionEnter));
    tg.frames(1);
    EXPECT_EQ(tg.byId("k") == nullptr, c.removed);
}

// Each type answers to one circle tag, tirgger1 to `fcircle` and tirgger2 to `bcircule`. Having
// killed the ball, tirgger1 no longer goes away, but tirgger2 still does.
INSTANTIATE_TEST_SUITE_P(Killers, CircleContact,
                         ::testing::Values(Circle{"tirgger1", "fcircle", false, true},
                                           Circle{"tirgger1", "fcircle", true, false},
                                           Circle{"tirgger1", "bcircule", false, false},
                                           Circle{"tirgger2", "bcircule", false, true},
                                           Circle{"tirgger2", "bcircule", true, true},
                                           Circle{"tirgger2", "fcircle", false, false}),
                         [](const auto& info) {
                             // The suffix keeps names apart for rows with the same type and tag,
                             // such as the two of tirgger1 with `fcircle`.
                             return std::string(info.param.type) + "_" + info.param.circleTag +
                                    (info.param.killedFirst ? "_afterKill" : "");
                         });

// `tag` decides whose contact completes the step: `bluet` picks the blue entity added here, `p`
// the level's ball.
std::string colourStep(const std::string& tag) {
    return R"({"id":"heart"},{"id":"next","active":false},{"id":"thisone"},{"id":"blueball","tag":"bluet"},)" +
           killer("tirgger4",
                  R"(,"heart":"#heart","nextObject":"#next","thisobject":"#thisone","Tag":")" + tag + "\"");
}

TEST(tirgger4, TheEntityWithItsTagCompletesAStepOfTheColourFight) {
    TestGame tg;
    // Starting from 2 shows that the step adds one to the stored count and does not write a fixed
    // number.
    tg.store().set("colorboss", 2);
    ASSERT_TRUE(tg.load(levelScene(colourStep("bluet"))));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "blueball", Contact::CollisionEnter));
    tg.frames(1);
    EXPECT_TRUE(tg.byId("next")->activeSelf());
    EXPECT_EQ(tg.store().get("colorboss"), 3);
    EXPECT_EQ(tg.byId("heart"), nullptr);
    EXPECT_EQ(tg.byId("thisone"), nullptr);
    EXPECT_FALSE(died(tg));
}

TEST(tirgger4, WithTheBallsTagOneTouchKillsAndCompletes) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(colourStep("p"))));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    EXPECT_TRUE(died(tg));
    EXPECT_TRUE(tg.byId("next")->activeSelf());
    // The same contact does both jobs, so the kill does not cut the step short; the count goes
    // from 0 on a fresh store to 1.
    EXPECT_EQ(tg.store().get("colorboss"), 1);
}

TEST(tnew, IsGoneFourSecondsAfterItsStart) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(killer("tnew"))));
    tg.seconds(3.9);
    EXPECT_NE(tg.byId("k"), nullptr);
    // The checks fall at 3.9 s and 4.05 s, either side of the four seconds, with room for frame
    // rounding.
    tg.seconds(0.15);
    EXPECT_EQ(tg.byId("k"), nullptr);
    EXPECT_FALSE(died(tg));
}

TEST(tirgger3, ABlastCircleShowsItsEntityAndRemovesItHalfASecondLater) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"f2","active":false},{"id":"blast","tag":"bcircule"},
        {"id":"k","components":[{"type":"tirgger3","F2":"#f2"}]})")));
    tg.frames(1);
    // The ball goes first to show that its contact neither reveals the entity nor kills.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    EXPECT_FALSE(tg.byId("f2")->activeSelf());
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "blast", Contact::TriggerEnter));
    EXPECT_TRUE(tg.byId("f2")->activeSelf());
    // Time runs from the blast's contact: at 0.45 s `k` is still there and at 0.55 s it is gone.
    tg.seconds(0.45);
    EXPECT_NE(tg.byId("k"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("k"), nullptr);
    EXPECT_FALSE(died(tg));
}

// `pstate` is the value expected in the ball's animator after it has passed the trigger.
struct Look {
    const char* type;
    int pstate;
};

class BallLook : public ::testing::TestWithParam<Look> {};

TEST_P(BallLook, SetsTheBallsStateWhenTheBallPasses) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(killer(GetParam().type) + R"(,{"id":"box","tag":"box"})")));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "box"));
    // The box leaves the animator at its initial 0, so the later 4 for w1 or 5 for w2 comes from
    // the ball's contact.
    EXPECT_EQ(tg.get<rs::Animator>("ball")->getInteger("pstate"), 0);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    EXPECT_EQ(tg.get<rs::Animator>("ball")->getInteger("pstate"), GetParam().pstate);
}

INSTANTIATE_TEST_SUITE_P(Triggers, BallLook, ::testing::Values(Look{"w1", 4}, Look{"w2", 5}),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(insprf, CrossedTwiceSpawnsOneCopyWhereTheTemplateStands) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"rock","active":false,"position":[7,5]},
        {"id":"k","position":[1,1],"components":[{"type":"insprf","insobject":"#rock"}]})")));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    tg.frames(1);
    // Copies are named after the template with `~` and a number, so finding `rock~1` but no
    // `rock~2` means that the second crossing spawned nothing.
    ASSERT_NE(tg.byId("rock~1"), nullptr);
    // The template stands at (7,5) and the trigger at (1,1), so the position tells which of the
    // two the copy follows.
    EXPECT_EQ(tg.byId("rock~1")->transform().position(), rs::Vec3(7, 5));
    EXPECT_EQ(tg.byId("rock~2"), nullptr);
    EXPECT_FALSE(tg.get<insprf>("k")->fristtime);
}

TEST(prefins, SpawnsTheLevelResourceAtStart) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"k","components":[{"type":"prefins"}]})")));
    tg.frames(1);
    auto* p = tg.get<prefins>("k");
    // Nothing touches `k`: the copy is made in the component's start. The check must stop the test
    // on null, since the lines below dereference it.
    ASSERT_TRUE(p->level1);
    EXPECT_EQ(p->level1->id(), "level1~1");
    EXPECT_TRUE(p->level1->activeInHierarchy());
    EXPECT_EQ(p->level1->transform().position(), rs::Vec3(0, 2)) << "where the resource stands";
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST(destroyfallowblock, TheEndBlockRemovesTheFollowingBlock) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"block"},{"id":"end","tag":"threelife"},
        {"id":"k","components":[{"type":"destroyfallowblock","destroyit":"#block"}]})")));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    tg.frames(1);
    // The block must have survived the ball's contact, or its absence below could not be put down
    // to the end block.
    ASSERT_NE(tg.byId("block"), nullptr);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "end"));
    tg.frames(1);
    EXPECT_EQ(tg.byId("block"), nullptr);
}

TEST(lestineffect, HidesItsEntityUntilTheBallPasses) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"fx"},{"id":"box","tag":"box"},
        {"id":"k","components":[{"type":"lestineffect","mylisten":"#fx"}]})")));
    tg.frames(1);
    // The entity is loaded active, so being hidden after one frame is the work of the component's
    // start.
    EXPECT_FALSE(tg.byId("fx")->activeSelf());
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "box"));
    EXPECT_FALSE(tg.byId("fx")->activeSelf());
    ASSERT_NO_FATAL_FAILURE(touch(tg, "k", "ball"));
    EXPECT_TRUE(tg.byId("fx")->activeSelf());
}

TEST(spcontroller, RemovesItsEffectAfterEightTenths) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"k","components":[{"type":"ParticleEmitter"},{"type":"spcontroller"}]})")));
    // The checks at 0.75 s and 0.85 s enclose the 0.8 s after which the entity is removed.
    tg.seconds(0.75);
    EXPECT_NE(tg.byId("k"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("k"), nullptr);
}

// `stored` goes into the store before the load, `read` is the value the component keeps after its
// start, and `shown` is whether its entity has been switched on.
struct Selection {
    int stored;
    int read;
    bool shown;
};

class Boss36 : public ::testing::TestWithParam<Selection> {};

TEST_P(Boss36, ShowsItsEntityForTheFirstCharacter) {
    TestGame tg;
    tg.store().set("selection", GetParam().stored);
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"extra","active":false},
        {"id":"k","components":[{"type":"boss36","player1":"#extra"}]})")));
    tg.frames(1);
    EXPECT_EQ(tg.get<boss36>("k")->selection, GetParam().read);
    EXPECT_EQ(tg.byId("extra")->activeSelf(), GetParam().shown);
}

// Outside 1..6 (0 on a fresh store) reads as the first character, as the level manager does.
INSTANTIATE_TEST_SUITE_P(Triggers, Boss36,
                         ::testing::Values(Selection{1, 1, true}, Selection{2, 2, false}, Selection{6, 6, false},
                                           Selection{0, 1, true}, Selection{7, 1, true}, Selection{-1, 1, true}),
                         [](const auto& info) {
                             // gtest names may not contain a minus sign, so -1 becomes
                             // `selectionminus1`, which also stays distinct from `selection1`.
                             return "selection" + std::string(info.param.stored < 0 ? "minus" : "") +
                                    std::to_string(std::abs(info.param.stored));
                         });

}  // namespace
