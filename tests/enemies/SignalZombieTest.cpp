// The signal-light zombie: its light phases, the red-phase explosion and the
// block it leaves, the green phase as the skeleton's, and the surge after turns.

#include <gtest/gtest.h>

#include "enemies/SignalZombie.h"
#include "enemies/ZombieScene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"

using namespace zombietest;

namespace {

// The ids refer to the children that signalLevel adds. The text starts with a comma because it
// follows the zombie's other fields.
const char* signalFields = R"(,"blasteffects":"#bits","cirobject":"#ring","redlight":"#red","greenlight":"#green")";

// The lights and the blast pieces are the zombie's children, as the template has them.
std::string signalLevel(float moveforce = 10) {
    // Takes the shared zombie level and widens its list of children by replacing text, as the
    // later lines show.
    std::string level = zombieLevel({.type = "clonezom2", .fields = signalFields, .blast = false,
                                     .moveforce = moveforce, .entities = markerEntities});
    const std::string child = R"("children":[{"id":"blast","active":false})";
    // Depends on the exact text of the shared level. If that changes, find returns npos and
    // replace throws std::out_of_range. The lights and the ring start in the opposite state to
    // what the red phase needs, so the zombie itself has to set them right.
    level.replace(level.find(child), child.size(),
                  R"("children":[{"id":"blast","active":false},{"id":"bits","active":false,"position":[0,1]},
                     {"id":"ring","position":[0.5,0]},{"id":"red","active":false},{"id":"green"})");
    return level;
}

// Reads the entity's own active flag, which also works for pieces that have left the zombie.
bool lit(TestGame& tg, const char* id) { return at(tg, id).activeSelf(); }

class Signal : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a loaded
    // level.
    void SetUp() override { ASSERT_TRUE(tg.load(signalLevel())); }
    clonezom2& zombie() { return *tg.get<clonezom2>("zombie"); }
    TestGame tg;
};

TEST_F(Signal, RedForTheFirstFourSecondsThenGreenAndRedInTurnEveryThree) {
    tg.frames(1);
    EXPECT_TRUE(lit(tg, "red"));
    EXPECT_FALSE(lit(tg, "green"));
    EXPECT_FALSE(lit(tg, "ring")) << "hidden on start";
    // Samples lie 0.1 s on either side of the changes at 4, 7 and 10 s. That pins each change to a
    // narrow window without depending on the exact frame.
    const struct {
        double at;
        bool green;
    } phases[] = {{3.9, false}, {4.1, true}, {6.9, true}, {7.1, false}, {9.9, false}, {10.1, true}};
    // The one frame already run counts as elapsed time. The loop then advances only by the
    // difference to the next sample, so the times in the table are measured from the start.
    double now = 1.0 / 60;
    for (const auto& p : phases) {
        tg.seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(lit(tg, "green"), p.green) << "at " << p.at;
        EXPECT_EQ(lit(tg, "red"), !p.green) << "at " << p.at;
    }
}

// One way for the ball to touch the zombie in its red phase, with the push it should get.
struct Touch {
    const char* name;
    bool grounded;
    // Where the ball is put along x, relative to the zombie: positive is to its right.
    float ballDx;
    rs::Vec2 push;
};

class RedTouch : public ::testing::TestWithParam<Touch> {};

TEST_P(RedTouch, ExplodesIntoAnInvisibleBlockWithoutCostingAHeart) {
    const Touch& t = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(signalLevel()));
    // Two seconds in, the light is still red, with two more to go before green.
    tg.seconds(2);
    // Noted while the piece is still a child, so that coming loose can be shown to leave it in the
    // same place in the world.
    const rs::Vec3 bitsAt = at(tg, "bits").transform().position();
    placeBall(tg, t.ballDx, t.grounded ? 0 : 1);
    ballMeetsZombie(tg, t.grounded);

    EXPECT_EQ(ballForce(tg), t.push);
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 2);
    EXPECT_FALSE(zombieAnim(tg).isEnabled());
    // The reference is used again after the wait at the end, which works because the exploded
    // zombie stays in the level.
    auto& body = *tg.get<rs::RigidBody>("zombie");
    EXPECT_TRUE(body.isKinematic());
    EXPECT_TRUE(body.freezeRotation);
    EXPECT_FLOAT_EQ(body.mass, 1000);
    EXPECT_FALSE(tg.get<rs::Sprite>("zombie")->isEnabled());
    EXPECT_FALSE(lit(tg, "red"));
    EXPECT_FALSE(lit(tg, "green"));
    for (const char* piece : {"bits", "ring"}) {
        EXPECT_TRUE(lit(tg, piece)) << piece;
        EXPECT_EQ(at(tg, piece).transform().parent(), nullptr) << piece << " flies free";
    }
    EXPECT_EQ(at(tg, "bits").transform().position(), bitsAt) << "where it was";
    EXPECT_EQ(played(tg, "zdie"), 0);

    // Ends at 3.5 s, still in the red phase, so what is checked next comes from the explosion and
    // not from a change of light.
    tg.seconds(1.5);
    EXPECT_TRUE(at(tg, "h3").activeSelf());
    EXPECT_EQ(tg.store().get("life1"), 3);
    EXPECT_EQ(tg.store().get("star"), 0) << "the manager heard nothing";
    ASSERT_NE(tg.byId("zombie"), nullptr) << "the block stays";
    EXPECT_TRUE(tg.get<rs::PolygonCollider>("zombie")->isEnabled());
    EXPECT_EQ(body.lastStepForce(), rs::Vec2(0, 0));
}

// LandingOnIt and FromTheRight both have the ball at 1.5, yet are pushed opposite ways: a landing
// ball goes left even from the right, while a ball on the ground is thrown away from the zombie.
INSTANTIATE_TEST_SUITE_P(Touches, RedTouch,
                         ::testing::Values(Touch{"LandingOnIt", false, 1.5f, {-2700, 2300}},
                                           Touch{"FromTheLeft", true, -1.5f, {-2700, 2300}},
                                           Touch{"FromTheRight", true, 1.5f, {2700, 2300}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Signal, TheSameXOnTheGroundLeavesItWhole) {
    tg.seconds(2);
    // With no offset along x the ball is neither left nor right of the zombie, so a grounded
    // contact has no side to act on.
    placeBall(tg, 0, 3);
    ballMeetsZombie(tg, true);
    EXPECT_TRUE(tg.get<rs::Sprite>("zombie")->isEnabled());
    EXPECT_FALSE(lit(tg, "ring"));
}

TEST_F(Signal, AfterTheExplosionTheLightsGoOnAndTheBlockActsByPhase) {
    tg.seconds(2);
    placeBall(tg, -1.5f);
    ballMeetsZombie(tg, true);
    // The explosion put both lights out, but the phases keep their time from the level's start, so
    // green is due at 4 s as usual.
    tg.seconds(2.2);  // 4.2 s: green
    EXPECT_TRUE(lit(tg, "green"));
    tg.seconds(3);  // 7.2 s: red
    EXPECT_TRUE(lit(tg, "red"));

    // Red again: it explodes again, still unreported.
    placeBall(tg, 1.5f);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(2700, 2300));
    tg.seconds(3);  // 10.2 s: green
    EXPECT_TRUE(lit(tg, "green"));

    // Green: landing on it kills it as the skeleton's zombie.
    placeBall(tg, -1.5f, 1);
    ballMeetsZombie(tg, false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    EXPECT_EQ(played(tg, "zdie"), 1);
    // The block that survived two explosions is removed like an ordinary stomped zombie.
    tg.seconds(1.1);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

TEST_F(Signal, GreenIsTheSkeletonZombieWithTheSoftPush) {
    tg.seconds(4.2);
    placeBall(tg, -1.5f);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(-2700, 2300));
    // The heart is gone at once, without a frame in between, unlike in the red phase, where none
    // is taken.
    EXPECT_FALSE(at(tg, "h3").activeSelf());
    EXPECT_TRUE(tg.get<rs::Sprite>("zombie")->isEnabled());

    tg.seconds(0.05);  // a physics step takes the push
    // The ball must count as in the air for the manager as well, or the star checked below would
    // not follow.
    tg.get<CatControl>("ball")->istouchingground = false;
    placeBall(tg, 1.5f, 1);
    ballMeetsZombie(tg, false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    EXPECT_FALSE(lit(tg, "green"));
    EXPECT_FALSE(lit(tg, "red"));
    EXPECT_FALSE(lit(tg, "ring")) << "a stomp is no explosion";
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 2);
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("star"), 1) << "the manager's stomp reward";
    tg.seconds(0.7);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

TEST_F(Signal, SurgesForASecondAfterEachTurn) {
    tg.seconds(1.1);
    // 10 is the level's own moveforce, still in use because no marker has been met.
    EXPECT_FLOAT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce().x, 10) << "the scene's force until a turn";
    zombieEnters(tg, "right");
    tg.frames(2);
    EXPECT_FLOAT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce().x, -30);
    EXPECT_EQ(zombieAnim(tg).getFloat("aspeed"), 1);
    tg.seconds(0.5);
    zombieEnters(tg, "left");  // a second turn within the second: both surges end in turn
    tg.frames(2);
    EXPECT_FLOAT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce().x, 30);
    // About 1.17 s after the first turn and 0.63 s after the second. The first surge's end has
    // come and sets the force to 20, although the second surge has not had its full second.
    tg.seconds(0.6);
    EXPECT_FLOAT_EQ(zombie().moveforce, 20) << "the first surge's end";
    tg.seconds(0.5);
    // After the second end the force stays at 20 and does not go back to the level's 10.
    EXPECT_FLOAT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce().x, 20);
}

}  // namespace
