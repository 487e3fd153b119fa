// Riding moving platforms (`playerparent`): carried while touching, set free
// where it is when the contact ends, the last platform touched wins.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// One frame is one physics step, so `frames(1, kStep)` lets a test look at the parent after each
// contact update.
constexpr double kStep = 0.02;

// `more` is pasted inside the components array, so it must begin with a comma. The box is centred
// on y = 0 and 0.5 high, so its top is at 0.25 and a ball of radius 0.5 rests at 0.75; the scenes
// start it at 0.76, just above.
std::string platform(const std::string& id, float x, const std::string& more = "") {
    return R"({"id": ")" + id + R"(", "layer": "Ground", "position": [)" + std::to_string(x) + R"(, 0], "components": [
      {"type": "RigidBody", "bodyType": "kinematic"},
      {"type": "BoxCollider", "size": [4, 0.5]},
      {"type": "playerparent"})" + more + "]}";
}

// A platform carried right at 2 units a second (30 units in a 15 s leg), the ball resting on it.
const std::string kMoving = R"({"entities": [)" +
                            platform("deck", 0, R"(, {"type": "mb", "pointB": [30, 0], "control": 0.2})") + R"(,
  {"id": "ball", "template": "@ball", "position": [0, 0.76]}]})";

// `deck` is only meaningful for scenes with an entity of that id; the two-platform test looks up
// its own.
struct Riding {
    TestGame tg;
    Entity* ball = nullptr;
    Entity* deck = nullptr;
    explicit Riding(const std::string& scene) {
        std::string err;
        EXPECT_TRUE(tg.load(scene, &err)) << err;
        ball = tg.byId("ball");
        deck = tg.byId("deck");
    }
    // World position, so it compares directly with the deck's even while the ball is its child.
    Vec2 ballAt() const { return ball->transform().position().xy(); }
    Transform* parent() const { return ball->transform().parent(); }
};

}  // namespace

TEST(PlatformRiding, CarriedWhileTouchingAndFreedWhereItIsWhenItJumpsOff) {
    Riding r(kMoving);
    r.tg.seconds(2.0, kStep);
    ASSERT_EQ(r.parent(), &r.deck->transform()) << "a ball resting on it from the start rides at once";
    const float deckX = r.deck->transform().position().x;
    // 2 s at 2 units a second.
    EXPECT_NEAR(deckX, 4.0f, 0.05f);
    EXPECT_NEAR(r.ballAt().x, deckX, 0.1f) << "carried along without rolling";
    auto* cat = r.ball->get<CatControl>();
    // The record only moves on after more than 0.07 of travel, so it may trail the ball by about
    // that much. A local x would have stayed near 0.
    EXPECT_NEAR(cat->lastXVal, r.ballAt().x, 0.08f) << "the rolling record follows the world x";

    // Its own rolling adds to the platform's motion.
    r.tg->devices().press("<Keyboard>/rightArrow");
    // Measured relative to the deck, which itself moves about 0.6 in the 0.3 s and would otherwise
    // hide the rolling.
    const float before = r.ballAt().x - r.deck->transform().position().x;
    r.tg.seconds(0.3, kStep);
    EXPECT_GT(r.ballAt().x - r.deck->transform().position().x, before + 0.2f);
    r.tg->devices().release("<Keyboard>/rightArrow");

    // Jumping off: detached in the step that ends the contact, with no jump in position.
    r.tg->devices().press("<Keyboard>/space");
    Vec2 last = r.ballAt();
    bool detached = false;
    for (int i = 0; i < 40 && !detached; ++i) {
        r.tg.frames(1, kStep);
        const Vec2 now = r.ballAt();
        // The deck is past x = 4 by now, so mixing up local and world coordinates on detaching
        // would show as a leap of several units.
        EXPECT_LT((now - last).length(), 0.4f) << "step " << i;
        last = now;
        detached = r.parent() == nullptr;
    }
    EXPECT_TRUE(detached);
    EXPECT_FALSE(r.ball->get<CatControl>()->istouchingground);
}

// a spans x from -4 to 0 and b from -0.2 to 3.8, so the ball at -1 starts on a alone.
TEST(PlatformRiding, TheLastPlatformTouchedWinsAndLeavingEitherSetsTheBallFree) {
    // Two platforms overlapping by 0.2 at the same height; the ball rolls from the first onto the second.
    Riding r(R"({"entities": [)" + platform("a", -2) + "," + platform("b", 1.8f) + R"(,
      {"id": "ball", "template": "@ball", "position": [-1, 0.76]}]})");
    Entity* a = r.tg.byId("a");
    Entity* b = r.tg.byId("b");
    r.tg.seconds(1.2, kStep);
    ASSERT_EQ(r.parent(), &a->transform());
    r.tg->devices().press("<Keyboard>/rightArrow");
    std::vector<std::string> owners;
    // Stops at x = 3, short of b's edge at 3.8, so the ground check after the loop finds b
    // underneath.
    for (int i = 0; i < 100 && r.ballAt().x < 3; ++i) {
        r.tg.frames(1, kStep);
        const Transform* p = r.parent();
        const std::string owner = p == &a->transform() ? "a" : p == &b->transform() ? "b" : "none";
        // Only changes are kept, giving the order of owners whatever the number of steps each
        // lasts.
        if (owners.empty() || owners.back() != owner) owners.push_back(owner);
    }
    EXPECT_EQ(owners, (std::vector<std::string>{"a", "b", "none"}))
        << "touching b takes the ball; leaving a then frees it although it rests on b";
    EXPECT_TRUE(r.ball->get<CatControl>()->istouchingground);
}

TEST(PlatformRiding, APlatformSwitchedOffLeavesItsRiderInPlay) {
    Riding r(kMoving);
    r.tg.seconds(1.5, kStep);
    ASSERT_EQ(r.parent(), &r.deck->transform());
    const Vec2 at = r.ballAt();
    // No frame runs before the next checks: the ball must be released within this call, or it
    // would go inactive with its parent.
    r.deck->setActive(false);
    EXPECT_TRUE(r.ball->activeInHierarchy());
    EXPECT_EQ(r.parent(), nullptr);
    EXPECT_NEAR((r.ballAt() - at).length(), 0, 1e-4);
    r.tg.seconds(0.5, kStep);
    EXPECT_LT(r.ballAt().y, at.y - 0.5f) << "with the platform gone it falls";
}
