/*
 * Checks the star pickups, the score bar that restores the count of a checkpoint, and a label that
 * glides to a target. The pickups share the store's `star` count with the level manager; the fill
 * of the bar and the one-shot sounds show which of them do more than count. Most contacts are
 * delivered by hand through touch, while the last test lets a falling ball meet the pickups in the
 * physics world. Delays are checked just before and just after they end.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "play/GameManger.h"
#include "play/LevelScene.h"
#include "play/Stars.h"

using rs::test::levelscene::levelScene;
using rs::test::levelscene::played;
using rs::test::TestGame;
using rs::test::levelscene::touch;
using rs::test::levelscene::traced;

namespace {

float barFill(TestGame& tg) { return tg.get<rs::Image>("bar")->fillAmount; }

TEST(forstar, CountsOneStarAndIsGoneAtOnceWithoutSoundOrBar) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"s","components":[{"type":"forstar"}]},{"id":"box","tag":"box"})")));
    // Written after the load but before the first frame, in which the pickup's start copies it
    // into star1.
    tg.store().set("star", 4);
    tg.frames(1);
    EXPECT_EQ(tg.get<forstar>("s")->star1, 4);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s", "box"));
    EXPECT_EQ(tg.store().get("star"), 4);
    // The pointer is kept so that the second contact can reach the pickup after the first one has
    // used it up, without a lookup by id; no frame runs in between.
    rs::Entity* pickup = tg.byId("s");
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s", "ball"));
    pickup->deliverContact(rs::Entity::Contact::TriggerEnter, *tg.byId("ball"));  // a second contact of the same step
    EXPECT_EQ(tg.store().get("star"), 5);
    tg.frames(1);
    EXPECT_EQ(tg.byId("s"), nullptr);
    EXPECT_EQ(barFill(tg), 0);
    EXPECT_TRUE(tg.backend().oneShots.empty());
}

// Two pickups and a stomp reward between two frames: every star counts, so 15 stay reachable.
TEST(forstar, StarsAddedSinceTheLastFrameAreNotLost) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"s1","components":[{"type":"forstar"}]},
                                     {"id":"s2","components":[{"type":"forstar"}]})")));
    tg.store().set("star", 4);
    tg.frames(1);
    // Both pickups copied 4 at their start. Adding to the stored count gives 5, 6 and 7, whereas
    // writing the copy plus one would let the last pickup set it back to 5.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s1", "ball"));
    tg.get<GameManger>("gm")->OnHitDestroy1();
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s2", "ball"));
    EXPECT_EQ(tg.store().get("star"), 7);
}

// The template stands far off at (-50,0), so a copy found at the pickup's place cannot be mistaken
// for it. The text has no trailing comma; callers add one before the next entity.
const std::string sparkle = R"(
    {"id":"fx","position":[-50,0],"components":[{"type":"Sprite","shape":"star"}]})";

TEST(forstarpartical, PlaysSpawnsTheEffectAndGoesHalfASecondLaterCountingOnce) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(sparkle + R"(,
        {"id":"s","position":[3,4],"components":[
            {"type":"CircleCollider","isTrigger":true,"radius":0.4},
            {"type":"AudioSource"},
            {"type":"forstarpartical","myclip":"pickup","mytrans":"#fx"}]})")));
    tg.store().set("star", 2);
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s", "ball"));
    EXPECT_EQ(tg.store().get("star"), 3);
    // Has to stop the test when nothing was played, because back() on an empty list is undefined.
    ASSERT_EQ(played(tg, "pickup"), 1);
    EXPECT_EQ(tg.backend().oneShots.back().source, "s");
    auto* star = tg.get<forstarpartical>("s");
    ASSERT_TRUE(star->mytransCopy);
    EXPECT_TRUE(star->mytransCopy->activeInHierarchy());
    EXPECT_EQ(star->mytransCopy->transform().position(), rs::Vec3(3, 4));
    // The collider goes off at the touch, although the entity itself stays for another half
    // second.
    EXPECT_FALSE(tg.get<rs::CircleCollider>("s")->isEnabled());
    EXPECT_EQ(barFill(tg), 0) << "this pickup leaves the bar alone";

    // Delivered directly, this contact gets past the disabled collider, so the pickup's own guard
    // is what keeps the count at 3 and the sound at one.
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s", "ball"));
    EXPECT_EQ(tg.store().get("star"), 3);
    EXPECT_EQ(played(tg, "pickup"), 1);
    tg.seconds(0.45);
    EXPECT_NE(tg.byId("s"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("s"), nullptr);
}

TEST(Copy2D_forstarpartical, RefreshesTheBarHidesAfterAFifthAndIsGoneAfterSevenTenths) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(sparkle + R"(,
        {"id":"s","position":[3,4],"components":[
            {"type":"Sprite","shape":"star"},
            {"type":"CircleCollider","isTrigger":true,"radius":0.4},
            {"type":"Copy2D.forstarpartical","mytrans":"#fx"}]})")));
    tg.store().set("star", 4);
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(touch(tg, "s", "ball"));
    EXPECT_EQ(tg.store().get("star"), 5);
    // Five stars fill a third of the bar.
    EXPECT_NEAR(barFill(tg), 0.333f, 1e-5);
    EXPECT_EQ(played(tg, "starsound"), 1);
    EXPECT_FALSE(tg.get<rs::CircleCollider>("s")->isEnabled());
    auto* star = tg.get<Copy2D::forstarpartical>("s");
    ASSERT_TRUE(star->mytransCopy);
    EXPECT_EQ(star->mytransCopy->transform().position(), rs::Vec3(3, 4));

    ASSERT_NO_FATAL_FAILURE(touch(tg, "s", "ball"));
    EXPECT_EQ(tg.store().get("star"), 5);
    // Counted from the touch, the checks fall at 0.15 s and 0.25 s around the hiding, and at 0.65
    // s and 0.75 s around the removal.
    tg.seconds(0.15);
    EXPECT_TRUE(tg.get<rs::Sprite>("s")->visible);
    tg.seconds(0.1);
    EXPECT_FALSE(tg.get<rs::Sprite>("s")->visible);
    tg.seconds(0.4);
    EXPECT_NE(tg.byId("s"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("s"), nullptr);
}

// `star` is the count expected after the start; the test always stores 3 beforehand.
struct Bar {
    int checkpointvalue;
    int star;
};

class ScoreBar : public ::testing::TestWithParam<Bar> {};

TEST_P(ScoreBar, PutsBackTheStarsOfTheCheckpointAndHidesTheIcons) {
    std::string icons, fields;
    for (int i = 1; i <= 15; ++i) {
        // Each icon ends with a comma because the score bar's entity follows it, and each field
        // begins with one because it follows the type. Field `s1` points to icon `i1`, and so on
        // up to 15.
        icons += R"({"id":"i)" + std::to_string(i) + R"("},)";
        fields += R"(,"s)" + std::to_string(i) + R"(":"#i)" + std::to_string(i) + R"(")";
    }
    TestGame tg;
    // Three different numbers show where the result came from: checkpoint 0 keeps the 3,
    // checkpoint 1 takes 6 from counterc1 and checkpoint 2 takes 9 from counterc2.
    tg.store().set("star", 3);
    tg.store().set("counterc1", 6);
    tg.store().set("counterc2", 9);
    tg.store().set("checkpointvalue", GetParam().checkpointvalue);
    ASSERT_TRUE(tg.load(levelScene(icons + R"({"id":"sb","components":[{"type":"forscorebar")" + fields + "}]}")));
    tg.frames(1);
    EXPECT_EQ(tg.store().get("star"), GetParam().star);
    for (int i = 1; i <= 15; ++i) EXPECT_FALSE(tg.byId("i" + std::to_string(i))->activeSelf()) << i;
    auto* bar = tg.get<forscorebar>("sb");
    EXPECT_EQ(bar->checkpointvalue, GetParam().checkpointvalue);
    EXPECT_EQ(bar->counterc1, 6);
    EXPECT_EQ(bar->counterc2, 9);
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, ScoreBar, ::testing::Values(Bar{0, 3}, Bar{1, 6}, Bar{2, 9}),
                         [](const auto& info) { return "checkpointvalue" + std::to_string(info.param.checkpointvalue); });

TEST(textup, GlidesToItsTargetInTheScreenPlaneWithoutOvershooting) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"target","position":[3,4,7]},
        {"id":"label","position":[0,0,2],"components":[{"type":"textup","s1":"#target","step":2}]})")));
    tg.frames(2);  // one physics step
    const rs::Vec3 p = tg.byId("label")->transform().position();
    // The target is 5 away in the plane and one step covers 2, so the label has gone 2/5 of the
    // way: 0.4 * 3 = 1.2 and 0.4 * 4 = 1.6. Its own depth of 2 and the target's 7 both give way to
    // 0.
    EXPECT_NEAR(p.x, 1.2f, 1e-5);
    EXPECT_NEAR(p.y, 1.6f, 1e-5);
    EXPECT_EQ(p.z, 0);
    // The remaining distance of 3 takes two more steps, the second one shortened; the steps after
    // that must leave the label on the target.
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("label")->transform().position(), rs::Vec3(3, 4, 0));
}

TEST(textup, mylevelLeavesForTheMainMenu) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"label","components":[{"type":"textup"}]})")));
    tg.frames(1);
    tg.get<textup>("label")->mylevel();
    tg.frames(1);
    // Either entry shows that the load was requested, whether or not the fixtures have such a
    // scene.
    EXPECT_TRUE(traced(tg, "scene star") || traced(tg, "scene-failed star"));
}

}  // namespace

namespace {

// Through the physics world: a ball falls through a plain pickup and then a sparkling one.
TEST(StarPickups, AFallingBallCollectsEachStarOnce) {
    TestGame tg;
    ASSERT_TRUE(tg.load(levelScene(sparkle + R"(,
        {"id":"ball2","tag":"p","position":[0,4],"components":[
            {"type":"RigidBody","mass":1},{"type":"CircleCollider","radius":0.4}]},
        {"id":"plain","position":[0,2],"components":[
            {"type":"CircleCollider","isTrigger":true,"radius":0.3},{"type":"forstar"}]},
        {"id":"sparkling","position":[0,0],"components":[
            {"type":"CircleCollider","isTrigger":true,"radius":0.3},{"type":"AudioSource"},
            {"type":"forstarpartical","myclip":"pickup","mytrans":"#fx"}]},
        {"id":"ground","position":[0,-3],"components":[{"type":"BoxCollider","size":[10,1]}]})")));
    tg.byId("ball")->setActive(false);  // the ball of the fixture stays out of the way
    // Long enough for the fall and for the half second that the sparkling pickup stays after its
    // contact.
    tg.seconds(2);
    EXPECT_EQ(tg.store().get("star"), 2);
    EXPECT_EQ(played(tg, "pickup"), 1);
    EXPECT_EQ(tg.byId("plain"), nullptr);
    EXPECT_EQ(tg.byId("sparkling"), nullptr);
    // The ground's top is at -2.5 and the ball's radius is 0.4, so it comes to rest near -2.1,
    // below the limit.
    EXPECT_LT(tg.byId("ball2")->transform().position().y, -1.5f) << "landed on the ground";
}

}  // namespace
