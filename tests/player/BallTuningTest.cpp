// The character ball as tuned (assets/templates/ball.json and the gravity in
// assets/settings.json) against the fixed forces of the controller and the
// enemies: top speed, jump height, and how far a side hit throws it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame
constexpr float kDiameter = 1.0f;

// A long flat ground and the ball resting on it at x = 0.
const char* kFlat = R"({"entities": [
  {"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-100, 0], [100, 0]]}]},
  {"id": "ball", "template": "@ball", "position": [0, 0.5]}
]})";

struct Ball {
    TestGame tg;
    Entity* e = nullptr;
    RigidBody* rb = nullptr;
    CatControl* cat = nullptr;
    Ball() {
        std::string err;
        EXPECT_TRUE(tg.load(kFlat, &err)) << err;
        e = tg.byId("ball");
        rb = e->get<RigidBody>();
        cat = e->get<CatControl>();
        tg.seconds(0.5, kStep);  // settle
    }
    Vec2 pos() const { return e->transform().position().xy(); }
};

}  // namespace

TEST(BallTuning, FullInputReachesALivelyTopSpeedWithinAboutASecond) {
    Ball b;
    ASSERT_TRUE(b.cat->istouchingground);
    b.tg->devices().press("<Keyboard>/rightArrow");
    b.tg.seconds(1.0, kStep);
    const float atOne = b.rb->velocity().x;
    b.tg.seconds(2.0, kStep);
    const float top = b.rb->velocity().x;
    RecordProperty("top_speed", std::to_string(top));
    EXPECT_GT(top, 7.0f) << "diameters per second";
    EXPECT_LT(top, 11.0f);
    EXPECT_GT(atOne, 0.85f * top) << "most of the top speed within a second";
    EXPECT_TRUE(b.cat->istouchingground) << "rolling, not hopping";
}

TEST(BallTuning, AJumpClearsTwoToThreeDiameters) {
    Ball b;
    const float start = b.pos().y;
    b.tg->devices().press("<Keyboard>/space");
    float top = start;
    for (int i = 0; i < 150; ++i) {
        b.tg.frames(1, kStep);
        top = std::max(top, b.pos().y);
    }
    const float height = (top - start) / kDiameter;
    RecordProperty("jump_diameters", std::to_string(height));
    EXPECT_GT(height, 2.0f);
    EXPECT_LT(height, 3.0f);
    EXPECT_TRUE(b.cat->istouchingground) << "landed again";
}

TEST(BallTuning, AnEnemySidePushThrowsTheBallAFewWidthsBack) {
    Ball b;
    const float start = b.pos().x;
    // A walking zombie's side hit: one step of (4500, 1500), the ball frozen meanwhile.
    b.cat->stopit = 0;
    b.rb->addForce({4500, 1500});
    b.tg.seconds(4.0, kStep);
    const float widths = (b.pos().x - start) / kDiameter;
    RecordProperty("push_widths", std::to_string(widths));
    EXPECT_GT(widths, 4.0f);
    EXPECT_LT(widths, 8.0f);
    EXPECT_LT(std::fabs(b.rb->velocity().x), 0.2f) << "it comes to rest";
}
