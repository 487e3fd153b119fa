// The ball riding what moves by position: a gear's block and a path follower
// carry the resting ball with them (the platform's `playerparent`).

#include <gtest/gtest.h>

#include <string>

#include "mechanisms/Gears.h"
#include "platform/core/Entity.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Both distances are along x only and are counted from the moment the ball has settled. `carried`
// says whether the ball's parent is the platform at the end of the ride.
struct Ride {
    float ballMoved = 0, platformMoved = 0;
    bool carried = false;
};

// The ball rests on `platform` for `seconds`, touching no control.
Ride ride(const std::string& scene, double seconds) {
    TestGame tg;
    std::string err;
    EXPECT_TRUE(tg.load(scene, &err)) << err;
    rs::Entity* ball = tg.byId("ball");
    rs::Entity* deck = tg.byId("deck");
    tg.seconds(1.2);  // settled, and the platform knows the ball
    Ride r;
    // The starting places are taken after the settling time, so whatever the platform travelled
    // before that does not count.
    const float ballAt = ball->transform().position().x, deckAt = deck->transform().position().x;
    tg.seconds(seconds);
    r.carried = ball->transform().parent() == &deck->transform();
    // Positions are in world space even while the ball is a child of the platform. In the parent's
    // space a carried ball would seem to stand still.
    r.ballMoved = ball->transform().position().x - ballAt;
    r.platformMoved = deck->transform().position().x - deckAt;
    return r;
}

}  // namespace

TEST(Riding, TheBallRestingOnAGearDrivenBlockIsLiftedWithIt) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "gear", "components": [{"type": "GearControl"}]},
      {"id": "up", "position": [6, 5]}, {"id": "down", "position": [0, 0]},
      {"id": "deck", "layer": "Ground", "components": [
        {"type": "RigidBody", "bodyType": "kinematic"}, {"type": "BoxCollider", "size": [4, 0.5]},
        {"type": "GC", "mycontrol": "#gear", "t1": "#up", "t2": "#down", "step": 0.05}, {"type": "playerparent"}]},
      {"id": "ball", "template": "@ball", "position": [0, 0.76]}]})",
                        &err))
        << err;
    rs::Entity& ball = *tg.byId("ball");
    rs::Entity& deck = *tg.byId("deck");
    tg.seconds(1.2);
    // The direction is set by hand, so the scene needs no buttons. Until here it was idle, which
    // kept the deck still while the ball settled. The way to t1 is the square root of 6 * 6 + 5 *
    // 5, about 7.81, or 157 steps of 0.05, just over 3.1 seconds of the 3.5 given.
    tg.get<GearControl>("gear")->aControl = 1;
    tg.seconds(3.5);
    EXPECT_EQ(deck.transform().position(), (rs::Vec3{6, 5, 0})) << "up at t1: 7.8 units at 2.5 a second";
    EXPECT_EQ(ball.transform().parent(), &deck.transform());
    const rs::Vec3 rel = ball.transform().position() - deck.transform().position();
    EXPECT_NEAR(rel.x, 0, 0.15f) << "carried up and across, still where it stood";
    EXPECT_NEAR(rel.y, 0.76f, 0.05f);
}

TEST(Riding, TheBallRestingOnAPathFollowerTravelsWithIt) {
    // The deck already moves while the ball settles, about 2.4 units in 1.2 seconds. Two more
    // seconds bring it to about 6.4, short of the end at 8. A ride longer than about 2.8 seconds
    // would include the turn back, and the distance would no longer be speed times time.
    const Ride r = ride(R"({"entities": [
      {"id": "a", "position": [0, 0]}, {"id": "b", "position": [8, 0]},
      {"id": "path", "components": [{"type": "MovementPath", "PathSequence": ["#a", "#b"]}]},
      {"id": "deck", "layer": "Ground", "components": [
        {"type": "RigidBody", "bodyType": "kinematic"}, {"type": "BoxCollider", "size": [4, 0.5]},
        {"type": "FollowPath", "MyPath": "#path", "Speed": 2}, {"type": "playerparent"}]},
      {"id": "ball", "template": "@ball", "position": [0, 0.76]}]})",
                        2.0);
    EXPECT_TRUE(r.carried);
    EXPECT_NEAR(r.platformMoved, 4.0f, 0.1f) << "2 units a second";
    EXPECT_NEAR(r.ballMoved, r.platformMoved, 0.1f);
}
