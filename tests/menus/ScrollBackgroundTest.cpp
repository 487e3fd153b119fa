// The two-tile loop: the entity copies itself once, a sprite's width to its right,
// and the pair slides against the ball's x velocity, jumping back a width at a time.

#include <gtest/gtest.h>

#include "menus/ScrollBackground.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The camera stands at x 50, so a loop that mixed up world and local positions would be far off.
// The ball has no gravity and moves only by the velocity a test gives it.
std::string scene(bool ballActive = true) {
    return std::string(R"({"entities":[{"id":"ball","tag":"p","active":)") + (ballActive ? "true" : "false") +
           R"(,"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider"}]},
        {"id":"cam","position":[50,0]},
        {"id":"hills","parent":"#cam","position":[0,2],"components":[
            {"type":"Sprite","size":[24,4]},{"type":"ScrollBackground","speed":0.5}],
         "children":[{"id":"hilltop","position":[3,2],"components":[{"type":"Sprite","size":[2,1]}]}]}]})";
}

// Adds one for every entity that carries the behaviour. A copy that kept its own would raise the
// count above 1.
int withBehaviour(TestGame& tg) {
    int n = 0;
    for (const auto& e : tg->scene().entities()) n += e->get<ScrollBackground>() != nullptr;
    return n;
}

int sprites(TestGame& tg) {
    int n = 0;
    for (const auto& e : tg->scene().entities()) n += e->get<rs::Sprite>() != nullptr;
    return n;
}

class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tg.load(scene(), &error)) << error;
        // The passes run here let the entity make its copy before the test body starts. The ball
        // is at rest, so nothing slides yet.
        tg.frames(2, 0.02);
    }
    float localX() { return tg.byId("hills")->transform().localPosition.x; }
    void setLocalX(float x) { tg.byId("hills")->transform().setLocalPosition({x, 2, 0}); }
    void ballVelocity(float v) { tg.get<rs::RigidBody>("ball")->setVelocity({v, 0}); }
    TestGame tg;
};

TEST_F(Loop, CopiesItselfOnceBesideItselfAndTheCopyNeverCopiesAgain) {
    rs::Entity& hills = *tg.byId("hills");
    ASSERT_EQ(hills.transform().children().size(), 2u) << "its own child and the copy";
    rs::Entity* copy = nullptr;
    // The copy is found by elimination, as the child that is not the hill top.
    for (rs::Transform* child : hills.transform().children())
        if (child->entity().id() != "hilltop") copy = &child->entity();
    ASSERT_NE(copy, nullptr);
    // The copy is a child of the original, so its place is relative: 24 to the right at the same
    // height. It also moves along without a behaviour of its own.
    EXPECT_EQ(copy->transform().localPosition, rs::Vec3(24, 0, 0)) << "a sprite's width to the right";
    EXPECT_EQ(copy->transform().worldScale(), rs::Vec2(1, 1));
    EXPECT_EQ(copy->transform().children().size(), 1u) << "the copy has the hill top too";
    EXPECT_EQ(copy->get<ScrollBackground>(), nullptr) << "the copy's own loop is taken off";

    // A hundred more passes would bring out a copy that goes on copying.
    tg.seconds(2, 0.02);
    EXPECT_EQ(withBehaviour(tg), 1) << "only the original slides";
    EXPECT_EQ(sprites(tg), 4) << "two hills, two hill tops";
}

TEST_F(Loop, SlidesAgainstTheBallAndJumpsBackAWidthAtATime) {
    struct Case {
        float v;
        float low, high;  // where the local x stays: a width on the side the pair slides to
    };
    // Both directions share the range from -24 to 0. Sliding left, the pair jumps right on passing
    // -24; sliding right, it jumps left on passing 0. Either way the two tiles cover the same
    // stretch.
    for (const Case& c : {Case{8, -24, 0}, Case{-8, -24, 0}}) {
        SCOPED_TRACE(c.v);
        ballVelocity(c.v);
        float last = localX();
        for (int i = 0; i < 600; ++i) {  // 12 s: four widths at 8 x 0.5 a second
            tg.frames(1, 0.02);
            // The velocity is set anew before each next pass, so the expected step stays the same
            // whatever physics does to the ball.
            ballVelocity(c.v);
            const float x = localX();
            // One pass moves 8 x 0.5 x 0.02 = 0.08, so the pair may stand that far past a bound
            // before it jumps. The margin of 0.1 allows for it.
            EXPECT_GE(x, c.low - 0.1f);
            EXPECT_LE(x, c.high + 0.1f);
            const float moved = x - last;
            const bool slid = std::abs(moved + c.v * 0.5f * 0.02f) < 1e-3f;
            // The wider tolerance leaves room for an ordinary step of 0.08 falling into the same
            // pass as the jump.
            const bool jumped = std::abs(std::abs(moved) - 24) < 0.2f;
            ASSERT_TRUE(slid || jumped) << "moved " << moved << " at pass " << i;
            last = x;
        }
    }
}

TEST_F(Loop, WithTheBallAtRestItIsPulledBackOnlyPastItsStartingPlace) {
    ballVelocity(0);
    setLocalX(-3);  // left of where it started: stays
    tg.frames(5, 0.02);
    EXPECT_FLOAT_EQ(localX(), -3);
    setLocalX(0.5f);  // past it: back by a width, once
    tg.frames(5, 0.02);
    // From 0.5 the jump leads to -23.5, which is no longer past the start, so the remaining passes
    // leave it there.
    EXPECT_FLOAT_EQ(localX(), 0.5f - 24);
}

TEST(ScrollBackground, ALateBallIsLookedForUntilFound) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(scene(false), &error)) << error;
    tg.seconds(0.5, 0.02);
    EXPECT_FLOAT_EQ(tg.byId("hills")->transform().localPosition.x, 0);
    tg.byId("ball")->setActive(true);
    tg.get<rs::RigidBody>("ball")->setVelocity({4, 0});
    tg.frames(5, 0.02);
    // Each pass moves 4 x 0.5 x 0.02 = 0.04 to the left, so three sliding passes out of five are
    // enough.
    EXPECT_LT(tg.byId("hills")->transform().localPosition.x, -0.1f);
}

}  // namespace
