// The ball controller: forces and spin on ground and in the air, the frozen
// ball, the jump, the rolling direction, and one wrapper per ball.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

constexpr double kStep = 0.02;  // one frame = exactly one physics step

// The character ball on a flat ground, or floating with no ground near. Its
// rotation is frozen in physics so that only the controller turns it.
std::string ballScene(bool onGround, const std::string& more = "") {
    const std::string ground =
        R"({"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-50, 0], [50, 0]]}]},)";
    const std::string body = onGround ? R"("freezeRotation": true)" : R"("freezeRotation": true, "gravityScale": 0)";
    return R"({"entities": [)" + (onGround ? ground : std::string()) + R"(
      {"id": "ball", "template": "@ball", "position": [0, )" + (onGround ? "0.5" : "20") + R"(],
       "overrides": {"#/RigidBody": {)" + body + R"(}}})" + more + "]}";
}

struct BallScene {
    TestGame tg;
    Entity* ball = nullptr;
    CatControl* cat = nullptr;
    RigidBody* rb = nullptr;

    explicit BallScene(bool onGround, const std::string& more = "") {
        std::string err;
        EXPECT_TRUE(tg.load(ballScene(onGround, more), &err)) << err;
        ball = tg.byId("ball");
        cat = ball->get<CatControl>();
        rb = ball->get<RigidBody>();
        step(10);  // started and settled
    }
    void step(int n = 1) { tg.frames(n, kStep); }
    float rotation() const { return ball->transform().rotation(); }
    int sounds() { return int(tg.backend().oneShots.size()); }
};

}  // namespace

TEST(CatControl, ForceAndSpinEachStepOnGroundAndInTheAir) {
    struct Case {
        bool onGround;
        const char* key;
        Vec2 force;
        float spin;  // degrees per step
    } cases[] = {
        {true, "<Keyboard>/rightArrow", {130, 0}, -0.09f},
        {true, "<Keyboard>/leftArrow", {-130, 0}, 0.09f},
        {true, nullptr, {0, 0}, 0},
        {false, "<Keyboard>/leftArrow", {-80, 0}, 4},
        {false, "<Gamepad>/dpad/right", {80, 0}, -4},
        {false, nullptr, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        BallScene s(c.onGround);
        const std::string what = std::string(c.onGround ? "on ground, " : "in the air, ") + (c.key ? c.key : "no input");
        ASSERT_EQ(s.cat->istouchingground, c.onGround) << what;
        if (c.key) s.tg->devices().press(c.key);
        for (int i = 0; i < 3; ++i) {
            const float before = s.rotation();
            s.step();
            EXPECT_EQ(s.rb->lastStepForce(), c.force) << what;
            EXPECT_NEAR(s.rotation() - before, c.spin, 1e-4) << what;
        }
        EXPECT_EQ(s.cat->dirX, c.key ? (c.force.x > 0 ? 1.0f : -1.0f) : 0.0f) << what;
    }
}

TEST(CatControl, AFrozenBallNeitherRollsNorSpinsNorLiftsButStillSoundsItsJump) {
    BallScene s(true);
    ASSERT_EQ(s.cat->stopit, 1) << "start lets it roll";
    // What the level manager writes when it freezes the ball.
    s.cat->stopit = 0;
    s.cat->movespeed1 = 0;
    s.cat->m_JumpForce = 0;
    const float before = s.rotation();
    s.tg->devices().press("<Keyboard>/rightArrow");
    s.tg->devices().press("<Keyboard>/space");
    s.step(5);
    EXPECT_EQ(s.rb->lastStepForce(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(s.rotation(), before);
    ASSERT_EQ(s.sounds(), 1);
    EXPECT_EQ(s.tg.backend().oneShots[0].clip, "jump");
    EXPECT_EQ(s.tg.backend().oneShots[0].source, "ball");
}

TEST(CatControl, JumpLiftsOnlyFromTheGroundOncePerPress) {
    struct Case {
        bool onGround;
        float lift;
        int sounds;
    } cases[] = {{true, 3000, 1}, {false, 0, 0}};
    for (const Case& c : cases) {
        BallScene s(c.onGround);
        s.tg->devices().press("<Keyboard>/space");
        s.step();
        EXPECT_EQ(s.rb->lastStepForce(), Vec2(0, c.lift)) << (c.onGround ? "on ground" : "in the air");
        s.step(5);  // held: no second jump
        EXPECT_EQ(s.sounds(), c.sounds);
        EXPECT_EQ(s.rb->lastStepForce().y, 0);
    }
    // Called by name (a scene button) it follows the same rule.
    BallScene s(true);
    s.cat->Jump();
    s.step();
    EXPECT_EQ(s.rb->lastStepForce(), Vec2(0, 3000));
}

TEST(CatControl, RollingDirectionTakesTheInputNotTheMotion) {
    BallScene s(true);
    // Thrown to the right with no input (an enemy's push): it moves, newX stays 0.
    s.rb->setVelocity({6, 0});
    const float startX = s.cat->lastXVal;
    for (int i = 0; i < 10; ++i) {
        s.step();
        EXPECT_EQ(s.cat->newX, 0);
    }
    EXPECT_GT(s.cat->lastXVal, startX + 0.07f) << "the position was recorded as it rolled";
    // Still sliding right, but steering left: the direction is the input's.
    s.rb->setVelocity({6, 0});
    s.tg->devices().press("<Keyboard>/leftArrow");
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        s.step();
        seen.push_back(s.cat->newX);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), -1.0f), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), 1.0f), seen.end());
}

TEST(CatControl, RollingDirectionNeedsMoreThanSevenHundredthsSinceTheLastRecord) {
    // A bodiless ball moved by hand 0.05 per step over the ground, steering right.
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-50, 0], [50, 0]]}]},
      {"id": "ball", "tag": "p", "position": [0, 0.5], "components": [
        {"type": "CatControl", "groundcheckpoint": "#ball", "groundLayer": "Ground", "groundcheckradius": 0.55}]}
    ]})", &err)) << err;
    auto* cat = tg.get<CatControl>("ball");
    Transform& t = tg.byId("ball")->transform();
    tg.frames(1, kStep);
    ASSERT_EQ(cat->lastXVal, 0);
    tg->devices().press("<Keyboard>/rightArrow");
    std::vector<float> newX, recorded;
    for (int i = 1; i <= 6; ++i) {
        t.setPosition({0.05f * i, 0.5f, 0});
        tg.frames(1, kStep);
        newX.push_back(cat->newX);
        recorded.push_back(cat->lastXVal);
    }
    EXPECT_EQ(newX, (std::vector<float>{0, 1, 0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(recorded[0], 0);
    EXPECT_FLOAT_EQ(recorded[1], 0.10f);
    EXPECT_FLOAT_EQ(recorded[3], 0.20f);
    EXPECT_FLOAT_EQ(recorded[5], 0.30f);
}

TEST(CatControl, EachBallReadsItsOwnActionsAndADisabledOneIgnoresThem) {
    BallScene s(true, R"(,
      {"id": "ground2", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-50, -10], [50, -10]]}]},
      {"id": "other", "template": "@ball", "position": [5, -9.5], "active": false})");
    Entity* other = s.tg.byId("other");
    s.tg->devices().press("<Keyboard>/space");
    s.step();
    EXPECT_EQ(s.rb->lastStepForce().y, 3000);
    ASSERT_EQ(s.sounds(), 1);
    EXPECT_EQ(s.tg.backend().oneShots[0].source, "ball");

    // Woken up while space is held: that press is not a jump for it.
    other->setActive(true);
    s.step(10);
    EXPECT_EQ(other->get<RigidBody>()->lastStepForce().y, 0);
    s.tg->devices().release("<Keyboard>/space");
    s.step();
    // Its controller switched off: the next press lifts only the first ball.
    other->get<CatControl>()->setEnabled(false);
    s.tg->devices().press("<Keyboard>/space");
    s.step();
    EXPECT_EQ(s.rb->lastStepForce().y, 0) << "the first ball is in the air now";
    EXPECT_EQ(other->get<RigidBody>()->lastStepForce().y, 0);
    other->get<CatControl>()->setEnabled(true);
    s.tg->devices().release("<Keyboard>/space");
    s.step();
    s.tg->devices().press("<Keyboard>/space");
    s.step();
    EXPECT_EQ(other->get<RigidBody>()->lastStepForce().y, 3000);
}
