// Contact bombs: the rolling bomb's motion, its own fuse and what blows it up;
// the bomb zombie's bomb against the ball (a death, once) and against blocks
// (only once armed).

#include <gtest/gtest.h>

#include "hazards/BombScene.h"
#include "hazards/ContactBombs.h"
#include "platform/anim/Animator.h"
#include "platform/render/ParticleEmitter.h"

using namespace bombtest;

namespace {

// ---- the rolling bomb ----------------------------------------------------------------------

std::string rollingBomb(int myint, float gravity = 0) {
    // The emitter starts switched off, so sparks seen later were started by the bomb. Gravity
    // defaults to 0, which leaves the script as the source of the motion.
    return R"({"id":"bomb","tag":"bomb","components":[
            {"type":"RigidBody","gravityScale":)" + std::to_string(gravity) + R"(},{"type":"CircleCollider","radius":0.4},
            {"type":"Animator"},{"type":"AudioSource"},
            {"type":"bombscript","p":"#sparks","myclip":"explosion","myint":)" + std::to_string(myint) + R"(}],
         "children":[{"id":"sparks","components":[{"type":"ParticleEmitter","emitting":false}]}]})";
}

// Reads 0 while the bomb is whole and 1 once it has gone off or burnt out.
int bstate(TestGame& tg, const std::string& id = "bomb") { return tg.get<rs::Animator>(id)->getInteger("bstate"); }

struct Roll {
    int myint;
    float vx;
};

class RollingBomb : public ::testing::TestWithParam<Roll> {};

TEST_P(RollingBomb, RollsLevelAtSpeedFourTheWayItsIntegerSays) {
    const Roll c = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(rollingBomb(c.myint))));
    tg.seconds(1);
    EXPECT_EQ(velocityOf(tg, "bomb"), rs::Vec2(c.vx, 0));
    // One second at speed 4 is 4 units. With `myint` 0 the bomb ends near x -4, its edge at -4.4,
    // still clear of the ball, whose right edge is at -5.5.
    EXPECT_NEAR(at(tg, "bomb").transform().position().x, c.vx * 1, 0.1);
}

// Test names may not contain a minus sign, so the value is shifted up by one: "myint0" is the case
// -1 and "myint2" is the case 1.
INSTANTIATE_TEST_SUITE_P(Directions, RollingBomb, ::testing::Values(Roll{1, 4}, Roll{0, -4}, Roll{2, 0}, Roll{-1, 0}),
                         [](const auto& info) { return "myint" + std::to_string(info.param.myint + 1); });

// Each step starts level; only that step's gravity shows before the next.
TEST(bombscript, RollingHoldsItLevelAgainstGravity) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(rollingBomb(1, 1))));
    tg.seconds(1);
    // The limit is just over one step's gain: with steps of 0.02 s, 9.81 * 0.02 is about 0.196,
    // against 0.206 here. Fifty such steps sink the bomb about 0.2 in all, within the 0.25 allowed
    // below.
    EXPECT_GT(velocityOf(tg, "bomb").y, -9.81f * 0.021f);
    EXPECT_GT(at(tg, "bomb").transform().position().y, -0.25f) << "a free fall would have dropped it 4.9";
}

TEST(bombscript, SparksWhileItsFuseBurnsAndIsGoneAfterTwoPointEightSeconds) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(rollingBomb(1))));
    tg.frames(1);
    EXPECT_TRUE(tg.get<rs::ParticleEmitter>("sparks")->isEmitting());
    // The checks bracket two moments: the state changes between about 2.25 and 2.35 s, and the
    // entity goes between about 2.75 and 2.85 s.
    tg.seconds(2.25);
    EXPECT_EQ(bstate(tg), 0);
    tg.seconds(0.1);
    EXPECT_EQ(bstate(tg), 1);
    EXPECT_FALSE(tg.get<rs::ParticleEmitter>("sparks")->isEmitting());
    EXPECT_EQ(played(tg, "explosion"), 0) << "burning out is silent";
    expectGoneAfter(tg, "bomb", 0.4);
}

// `tag` is given to a bare entity without a collider, so the bomb meets it only through the
// delivered contact of `kind`.
struct Hit {
    const char* name;
    const char* tag;
    Contact kind;
    bool blows;
};

class RollingBombContact : public ::testing::TestWithParam<Hit> {};

TEST_P(RollingBombContact, BlowsUpOnTheBallAndOnBreakableBlocksOnly) {
    const Hit c = GetParam();
    TestGame tg;
    // A `myint` of 2 keeps the bomb standing still, so it cannot roll into anything during the
    // wait.
    ASSERT_TRUE(tg.load(bombLevel(rollingBomb(2) + R"(,{"id":"other","tag":")" + c.tag + R"("})")));
    tg.seconds(0.5);
    touch(tg, "bomb", "other", c.kind);
    EXPECT_EQ(bstate(tg), c.blows ? 1 : 0);
    EXPECT_EQ(played(tg, "explosion"), c.blows ? 1 : 0);
    // The contact came at 0.5 s, so removal is due at 1.9 s and is checked at 1.85 and 1.95 s. A
    // bomb that did not blow must still exist then, as its own fuse lasts until 2.8 s.
    tg.seconds(1.35);
    ASSERT_NE(tg.byId("bomb"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("bomb") == nullptr, c.blows) << "gone 1.4 s after the contact, before its fuse is out";
}

// The ball counts as a collision or as a trigger, but a block only as a collision. A stay contact
// does not count even from the ball.
INSTANTIATE_TEST_SUITE_P(Contacts, RollingBombContact,
                         ::testing::Values(Hit{"BallCollision", "p", Contact::CollisionEnter, true},
                                           Hit{"BallTrigger", "p", Contact::TriggerEnter, true},
                                           Hit{"BlockCollision", "dblock", Contact::CollisionEnter, true},
                                           Hit{"BlockTrigger", "dblock", Contact::TriggerEnter, false},
                                           Hit{"OtherBomb", "bomb", Contact::CollisionEnter, false},
                                           Hit{"BallStaying", "p", Contact::CollisionStay, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(bombscript, ItsFuseStillEndsItWhenAContactCameLate) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(rollingBomb(2))));
    tg.seconds(2);
    touch(tg, "bomb", "ball", Contact::CollisionEnter);
    // The contact at 2 s would remove the bomb at 3.4 s, but the fuse is due at 2.8 s. Being gone
    // at 2.85 s shows that a contact does not cancel the fuse.
    tg.seconds(0.85);
    EXPECT_EQ(tg.byId("bomb"), nullptr) << "whichever removal comes first";
}

TEST(bombscript, RollingIntoTheBallBlowsUp) {
    TestGame tg;
    // Physics makes this contact. The centres are 3 apart, less the radii 0.4 and 0.5, which
    // leaves 2.1 to roll: about 0.53 s, between the two checks. No sparks are linked, and the bomb
    // must work without them.
    ASSERT_TRUE(tg.load(bombLevel(R"({"id":"bomb","tag":"bomb","position":[-9,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.4},{"type":"Animator"},{"type":"AudioSource"},
            {"type":"bombscript","myclip":"explosion","myint":1}]})")));
    tg.seconds(0.4);
    EXPECT_EQ(bstate(tg), 0);
    tg.seconds(0.3);  // 2.1 apart at 4 a second
    EXPECT_EQ(bstate(tg), 1);
    EXPECT_EQ(played(tg, "explosion"), 1);
    EXPECT_FALSE(died(tg)) << "a rolling bomb only pushes";
}

// ---- the bomb of the bomb zombie -------------------------------------------------------------

std::string zombieBomb(int myvalue) {
    // The block's top is at 0.5 and the bomb's radius is 0.4, so at y 0.9 it starts out just
    // resting on the block, under normal gravity.
    return R"({"id":"bomb","tag":"bomb","position":[0,0.9],"components":[
            {"type":"RigidBody"},{"type":"CircleCollider","radius":0.4},{"type":"Animator"},{"type":"AudioSource"},
            {"type":"zombiscript2","myclip":"explosion","myvalue":)" + std::to_string(myvalue) + R"(}]},
        {"id":"block","tag":"dblock","layer":"Ground","components":[{"type":"BoxCollider","size":[3,1]}]})";
}

TEST(zombiscript2, KillsTheBallOnceHoweverOftenItTouchesArmedOrNot) {
    for (int armed : {0, 1}) {
        SCOPED_TRACE(armed);
        TestGame tg;
        ASSERT_TRUE(tg.load(bombLevel(zombieBomb(armed))));
        tg.frames(1);
        touch(tg, "bomb", "ball", Contact::CollisionEnter);
        EXPECT_TRUE(died(tg));
        EXPECT_EQ(bstate(tg), 1);
        tg.seconds(0.2);
        // Both later touches must change nothing: a second death would move "life1" off 2, and a
        // restarted removal would come 0.8 s after the first touch, too late for the check at 0.65
        // s.
        touch(tg, "bomb", "ball", Contact::TriggerEnter);
        touch(tg, "bomb", "ball", Contact::CollisionEnter);
        EXPECT_EQ(tg.store().get("life1"), 2) << "one death";
        EXPECT_EQ(played(tg, "explosion"), 1);
        expectGoneAfter(tg, "bomb", 0.35);  // 0.6 s after the first touch
    }
}

TEST(zombiscript2, UnarmedItRestsOnABlockArmedItBlowsUpThereOnTheNextStep) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(zombieBomb(0))));
    tg.seconds(1);
    ASSERT_NEAR(at(tg, "bomb").transform().position().y, 0.9, 0.05) << "lying on the block";
    EXPECT_EQ(bstate(tg), 0);
    EXPECT_NE(tg.byId("bomb"), nullptr);

    // The bomb already lies on the block when it is armed, so no new enter contact comes. It has
    // to go off on the contact that stays.
    tg.get<zombiscript2>("bomb")->myvalue = 1;
    tg.frames(2);  // one physics step at least
    EXPECT_EQ(bstate(tg), 1);
    EXPECT_EQ(played(tg, "explosion"), 1);
    EXPECT_FALSE(died(tg));
    tg.seconds(0.3);
    EXPECT_EQ(played(tg, "explosion"), 1) << "the sound plays once while the contact stays";
    tg.seconds(0.35);
    EXPECT_EQ(tg.byId("bomb"), nullptr);
    EXPECT_NE(tg.byId("block"), nullptr) << "its block is no breakable block";
}

TEST(zombiscript2, OnlyBlocksSetItOffBesidesTheBall) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(zombieBomb(1) + R"(,{"id":"crate","tag":"box"})")));
    // Keep this at one frame. Two frames hold at least one physics step, and then this armed bomb
    // would touch the block beneath it and go off by itself.
    tg.frames(1);
    touch(tg, "bomb", "crate", Contact::CollisionEnter);
    touch(tg, "bomb", "crate", Contact::CollisionStay);
    // A trigger contact with a block does not count, although a collision with the same block
    // would set the bomb off.
    touch(tg, "bomb", "block", Contact::TriggerEnter);
    EXPECT_EQ(bstate(tg), 0);
}

}  // namespace
