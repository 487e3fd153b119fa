// The walking-zombie skeleton, on clonezom: stomp, side hit, the first
// second, the death timing, `destroy`, turn markers and a real patrol.

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/PatrolZombies.h"
#include "enemies/ZombieScene.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

using namespace zombietest;

namespace {

// Loaded, and past the zombie's find-player wait.
void readyLevel(TestGame& tg, ZombieDef d = {}) {
    // ASSERT_TRUE in a helper only returns from the helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(tg.load(zombieLevel(d)));
    tg.seconds(1.1);
}

// Asks the collider itself, so it is only for moments when the zombie still exists; removal is
// checked with byId instead.
bool colliding(TestGame& tg) { return tg.get<rs::PolygonCollider>("zombie")->isEnabled(); }

TEST(WalkingZombie, AStompBouncesTheBallKillsTheZombieAndRemovesItAfterOneSecond) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg));
    // 9 is a marker value: the 0 expected below then proves that something wrote it during the
    // stomp.
    tg.get<rs::Animator>("ball")->setInteger("pstate", 9);
    // The ball's radius and the zombie's half width are both 0.5, so 1.5 apart leaves a gap of 0.5
    // and physics adds no contact of its own.
    placeBall(tg, -1.5f, 1);

    // The grounded flag alone makes this a stomp; the ball stands to the left, yet the force below
    // has no sideways part.
    ballMeetsZombie(tg, /*grounded=*/false);

    // Read before any frame runs, while the force is still pending on the body.
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    EXPECT_TRUE(at(tg, "blast").activeSelf());
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 2);
    EXPECT_EQ(played(tg, "zdie"), 1);
    EXPECT_EQ(tg.get<rs::Animator>("ball")->getInteger("pstate"), 0) << "the manager's stomp reward began at once";

    // The checks bracket each step of the death: after 0.45 s the shape still collides, after 0.55
    // s it doesn't; after 0.95 s the zombie exists, after 1.05 s it is gone, and its child blast
    // with it.
    tg.seconds(0.45);
    EXPECT_TRUE(colliding(tg));
    EXPECT_EQ(tg.store().get("star"), 1) << "the reward of a ball still in the air";
    tg.seconds(0.1);
    EXPECT_FALSE(colliding(tg));
    tg.seconds(0.4);
    ASSERT_NE(tg.byId("zombie"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
    EXPECT_EQ(tg.byId("blast"), nullptr);
}

TEST(WalkingZombie, AStompStopsTheDrive) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg, {.moveforce = 5}));
    // Shows that the drive was running before the stomp; with the default moveforce of 0 the final
    // check would prove nothing.
    ASSERT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(5, 0));
    ballMeetsZombie(tg, false);
    tg.frames(2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(0, 0));
}

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
struct SideCase {
    const char* name;
    float ballDx;  // ball x minus zombie x
    rs::Vec2 push;
};

class SideHit : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideHit, ThrowsTheBallBackCostsOneHeartAndTheZombieWalksOn) {
    const SideCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg, {.moveforce = 5}));
    placeBall(tg, c.ballDx);

    ballMeetsZombie(tg, /*grounded=*/true);

    EXPECT_EQ(ballForce(tg), c.push);
    // The heart disappears at once, but the stored life count is read only after the wait below.
    EXPECT_FALSE(at(tg, "h3").activeSelf()) << "the manager took the push";
    EXPECT_EQ(played(tg, "zdie"), 0);
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0);
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(5, 0));
    EXPECT_NE(tg.byId("zombie"), nullptr);
}

// The push points away from the zombie: a ball at -1.5 gets -4500 sideways, one at 1.5 gets 4500,
// and both get 1500 upwards.
INSTANTIATE_TEST_SUITE_P(Sides, SideHit,
                         ::testing::Values(SideCase{"BallOnTheLeft", -1.5f, {-4500, 1500}},
                                           SideCase{"BallOnTheRight", 1.5f, {4500, 1500}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalkingZombie, AGroundedBallAtExactlyTheSameXIsNeitherPushedNorHurt) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg));
    // The zombie has no drive or gravity here, so an offset of 0 gives exactly equal x; the height
    // of 3 keeps the shapes apart.
    placeBall(tg, 0, 3);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0));
    EXPECT_TRUE(at(tg, "h3").activeSelf());
    tg.seconds(0.5);
    EXPECT_EQ(tg.store().get("life1"), 3);
}

TEST(WalkingZombie, ContactsInTheFirstSecondAreIgnored) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel({})));
    // Stops short of the one second that readyLevel waits out, then tries both kinds of contact, a
    // side hit and a stomp.
    tg.seconds(0.9);
    placeBall(tg, -1.5f);
    ballMeetsZombie(tg, true);
    ballMeetsZombie(tg, false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0));
    EXPECT_TRUE(at(tg, "h3").activeSelf());
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0);
    EXPECT_EQ(played(tg, "zdie"), 0);

    // 0.9 + 0.2 = 1.1 s, the same wait as readyLevel, so the same contact now kills.
    tg.seconds(0.2);
    ballMeetsZombie(tg, false);
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 2) << "counted once the ball is known";
}

TEST(WalkingZombie, ABallThatAppearsAfterTheFindIsNeverKnown) {
    TestGame tg;
    // The late entity has the ball's tag but is inactive throughout the wait, so the zombie's
    // search passes without finding it.
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg, {.ball = false, .entities = R"(,{"id":"late","tag":"p","active":false,"components":[
        {"type":"RigidBody","gravityScale":0},{"type":"CatControl","enabled":false}]})"}));
    // There is no "ball" entity here: the late one plays its part.
    at(tg, "late").setActive(true);
    tg.frames(1);
    at(tg, "zombie").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "late"));
    EXPECT_EQ(tg.get<rs::RigidBody>("late")->pendingForce(), rs::Vec2(0, 0));
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0);
}

TEST(WalkingZombie, DestroyKillsWithoutBlastAndKeepsDriving) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg, {.moveforce = 5}));
    tg.get<rs::Animator>("ball")->setInteger("pstate", 9);
    tg.get<CatControl>("ball")->istouchingground = false;

    // Called by name through reflection, with no contact at all, so what follows comes from the
    // operation alone.
    ASSERT_TRUE(rs::invokeOperation(*tg.get<clonezom>("zombie"), "destroy"));

    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 2);
    EXPECT_EQ(played(tg, "zdie"), 1);
    EXPECT_FALSE(at(tg, "blast").activeSelf());
    EXPECT_EQ(tg.get<rs::Animator>("ball")->getInteger("pstate"), 0) << "reported to the manager";
    // Unlike after a stomp, the drive is still 5 while the death runs; the shape is off by 0.55 s
    // and the zombie gone by 1.05 s.
    tg.seconds(0.3);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(5, 0));
    tg.seconds(0.25);
    EXPECT_FALSE(colliding(tg));
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

// A second death sequence alongside the first leaves the shape off (it never toggles back on).
TEST(WalkingZombie, TwoDeathsAtOnceLeaveItWithoutCollisions) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg));
    ballMeetsZombie(tg, false);
    // The second sequence starts 0.2 s after the first, so their shape steps fall near 0.5 s and
    // 0.7 s. The checks at 0.55 s and 0.75 s follow one each; a toggle would show as on again at
    // the second.
    tg.seconds(0.2);
    ASSERT_TRUE(rs::invokeOperation(*tg.get<clonezom>("zombie"), "destroy"));
    tg.seconds(0.35);
    EXPECT_FALSE(colliding(tg));
    tg.seconds(0.2);
    EXPECT_FALSE(colliding(tg)) << "the second sequence's step";
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

TEST(WalkingZombie, TurnMarkersSetTheDriveAndAspeedOtherTagsDoNothing) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg, {.moveforce = 5, .entities = markerEntities}));
    EXPECT_FLOAT_EQ(zombieAnim(tg).getFloat("aspeed"), -1);

    // The drive turns to -5 while aspeed becomes 1: the two have opposite signs in both
    // directions.
    zombieEnters(tg, "right");
    tg.frames(2);
    EXPECT_FLOAT_EQ(zombieAnim(tg).getFloat("aspeed"), 1);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(-5, 0));

    zombieEnters(tg, "bound");
    tg.frames(2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(-5, 0));

    zombieEnters(tg, "left");
    tg.frames(2);
    EXPECT_FLOAT_EQ(zombieAnim(tg).getFloat("aspeed"), -1);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(5, 0));
}

TEST(WalkingZombie, AMarkerTouchedWhileDyingSetsItDrivingAgain) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyLevel(tg, {.moveforce = 5, .entities = markerEntities}));
    // The stomp sets the drive to 0, so the -5 below can only come from the marker.
    ballMeetsZombie(tg, false);
    zombieEnters(tg, "right");
    tg.frames(2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(-5, 0));
}

// With real physics: a zombie on the ground between two marker posts turns at each.
TEST(WalkingZombie, PatrolsBetweenTheMarkers) {
    TestGame tg;
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"ground","layer":"Ground","position":[0,-1],"components":[{"type":"BoxCollider","size":[40,1]}]},
        {"id":"l","tag":"l","position":[-3,0.5],"components":[{"type":"BoxCollider","size":[0.5,3],"isTrigger":true}]},
        {"id":"r","tag":"r","position":[3,0.5],"components":[{"type":"BoxCollider","size":[0.5,3],"isTrigger":true}]},
        {"id":"zombie","position":[0,0],"components":[
            {"type":"RigidBody","mass":1,"linearDrag":1,"freezeRotation":true},
            {"type":"PolygonCollider","points":[[-0.4,-0.5],[0.4,-0.5],[0.4,0.5],[-0.4,0.5]]},
            {"type":"Animator"},{"type":"clonezom","moveforce":8,"orgzom":"#zombie"}]}]})"));
    float minX = 0, maxX = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        tg.frames(1);
        const float x = at(tg, "zombie").transform().position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // The marker's near edge is at 2.75 and the zombie's half width is 0.4, so they first touch at
    // x = 2.35, just past this bound. The limit of 5 leaves room to coast on while the reversed
    // force slows it.
    EXPECT_GT(maxX, 2.2f) << "walked right first";
    EXPECT_LT(maxX, 5.0f) << "turned at the right marker";
    EXPECT_LT(minX, -2.2f) << "reached the left marker";
    EXPECT_GT(minX, -5.0f) << "turned at the left marker";
    // First the start's -1, then alternately 1 and -1.
    std::vector<std::string> looks;
    for (const auto& line : tg->trace().lines())
        if (line.find("anim #zombie aspeed=") != std::string::npos) looks.push_back(line.substr(line.find('=') + 1));
    // Start, right marker and left marker give three entries; this must be fatal, because the
    // lines below index them.
    ASSERT_GE(looks.size(), 3u);
    EXPECT_EQ(looks[0], "-1");
    EXPECT_EQ(looks[1], "1");
    EXPECT_EQ(looks[2], "-1");
}

}  // namespace
