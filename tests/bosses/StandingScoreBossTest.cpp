// The standing score-key boss: armed by the same pads as the rolling one, a hit writes its own
// count to "star" and "zhcounter" and takes the icons from f6 down, a hurt takes a heart
// straight from "life1" and disarms at once, the sixth hit ends it with its score key, and
// the ball's looks at a touch.

#include <gtest/gtest.h>

#include "bosses/StandingScoreBoss.h"
#include "platform/anim/Animator.h"
#include "play/GameManger.h"
#include "SwitchFightScene.h"

using namespace switchfight;

namespace {

// The boss under test with the references its fight uses. orgzom and menuobject name the two
// entities that the sixth hit removes at the end.
const char* kBoss = R"({"type":"boss1","myclip":"bosshit","mypush":"push","orgzom":"#boss","menuobject":"#menu",
    "rscript":"#redlamp/reds","gscript":"#greenlamp/greens",
    "f1":"#f1","f2":"#f2","f3":"#f3","f4":"#f4","f5":"#f5","f6":"#f6"})";

// Waits past the time the boss needs to find the ball. Wrap calls in ASSERT_NO_FATAL_FAILURE,
// since a failed load returns only from here.
void ready(TestGame& tg) {
    std::string error;
    ASSERT_TRUE(tg.load(scene("boss1", kBoss, 6), &error)) << error;
    tg.seconds(0.6);  // the boss knows the ball
}

boss1& boss(TestGame& tg) { return *tg.get<boss1>("boss"); }

TEST(Boss1, TheSamePadsArmItAndOnlyBoth) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    step(tg, "redpad");
    tg.seconds(1);
    EXPECT_EQ(boss(tg).redoff, 1);
    // rgoff is the armed state and needs both pads. After the red one alone redoff and the red
    // lamp change, but a stomp would still hurt the ball.
    EXPECT_EQ(boss(tg).rgoff, 0);
    EXPECT_EQ(tg.get<rs::Animator>("redlamp")->getInteger("redoff"), 1);
    step(tg, "greenpad");
    tg.seconds(1);
    EXPECT_EQ(boss(tg).rgoff, 1);
    EXPECT_EQ(tg.get<rs::Animator>("greenlamp")->getInteger("greenoff"), 1);
}

TEST(Boss1, AHitWritesItsOwnCountToStarAndTakesTheIconsFromTheSixthDown) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    // With 9 stored, adding would give 10. The 1 expected below shows that the hit overwrites the
    // key.
    tg.store().set("star", 9);  // what the attempt held before the fight
    ASSERT_NO_FATAL_FAILURE(arm<boss1>(tg));
    EXPECT_EQ(touch(tg, /*grounded=*/false), rs::Vec2(0, 5000));
    EXPECT_EQ(tg.store().get("star"), 1) << "the boss's own count, not one more";
    EXPECT_EQ(tg.store().get("zhcounter"), 1);
    EXPECT_EQ(played(tg, "bosshit"), 1);
    // The icons follow the count in a physics step, not in the contact itself, so they are checked
    // after two frames.
    tg.frames(2);
    EXPECT_TRUE(gone(tg, "f6"));
    EXPECT_FALSE(gone(tg, "f5"));
    EXPECT_EQ(tg.store().get("life1"), 3);
    // Just past the 0.7 s after which a hit switches the pads' state off again.
    tg.seconds(0.75);
    EXPECT_EQ(boss(tg).rgoff, 0) << "disarmed 0.7 s after the hit";
    EXPECT_EQ(boss(tg).redoff, 0);
    EXPECT_EQ(boss(tg).greenoff, 0);
}

class Boss1Hurts : public ::testing::TestWithParam<HurtCase> {};

TEST_P(Boss1Hurts, TakeAHeartStraightAwayAndDisarmAtOnce) {
    const HurtCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    rs::Vec2 force;
    ASSERT_NO_FATAL_FAILURE(meet<boss1>(tg, c, force));
    EXPECT_EQ(force, c.force);
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_FALSE(tg.byId("hh3")->activeSelf()) << "the manager's hearts follow";
    // No time has passed since the contact: a hurt disarms at once, while a hit leaves the boss
    // armed for 0.7 s.
    EXPECT_EQ(boss(tg).rgoff, 0);
    EXPECT_EQ(boss(tg).redoff, 0);
    EXPECT_EQ(played(tg, "push"), 1);
    EXPECT_EQ(tg.store().get("zhcounter"), 0);
}

// A hit needs both an armed boss and a ball off the ground, and each row breaks one of the two.
// The sideways push follows the ball's side: -10 gives -3000 and 10 gives 3000.
INSTANTIATE_TEST_SUITE_P(Boss1, Boss1Hurts,
                         ::testing::Values(HurtCase{"GroundedArmedLeft", true, true, -10, {-3000, 2600}},
                                           HurtCase{"UnarmedStompRight", false, false, 10, {3000, 2600}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Boss1, HeartsAtNoneEndInOneDeath) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    tg.store().set("totallives", 5);
    // Five hurts against three hearts, so two land after the death has started. The total must
    // still go from 5 to 4.
    for (int i = 0; i < 5; ++i) touch(tg, true);
    EXPECT_TRUE(tg.get<GameManger>("gm")->myfristtime);
    tg.seconds(1.0);
    EXPECT_EQ(tg.store().get("totallives"), 4);
}

TEST(Boss1, TheSixthHitEndsItWithItsScoreKey) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    for (int k = 1; k <= 6; ++k) {
        // Every hit disarms the boss, so both pads have to be used again each time. Without this
        // the second touch would be a hurt.
        ASSERT_NO_FATAL_FAILURE(arm<boss1>(tg));
        touch(tg, false);
        tg.frames(2);  // the icons follow in the next physics step
        // After hit k the icons above 6 - k are gone: with k = 2 these are f5 and f6.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(gone(tg, "f" + std::to_string(i)), i > 6 - k) << "after hit " << k;
        // Lets the delayed disarming finish, or it would undo the next arming. It is skipped after
        // the last hit so that the ending can be timed from there.
        if (k < 6) tg.seconds(0.75);
    }
    EXPECT_EQ(tg.store().get("star"), 6);
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 1);
    // Just under a second after the sixth hit nothing is awarded. The next 0.2 s crosses that
    // second, and the score is stored and the entities are gone.
    tg.seconds(0.9);
    EXPECT_EQ(tg.store().get("level24score"), 0);
    tg.seconds(0.2);
    EXPECT_EQ(tg.store().get("level24score"), 15);
    EXPECT_EQ(tg.byId("boss"), nullptr);
    EXPECT_EQ(tg.byId("menu"), nullptr);
}

// The state before a touch and the looks expected from it; life is what "life1" holds at that
// moment.
struct LookCase {
    const char* name;
    int myjumpcondition, rgoff, life;
    int now, later;  // "pstate" at the touch and 0.7 s on
    bool impact;
};

class Forboss1Looks : public ::testing::TestWithParam<LookCase> {};

TEST_P(Forboss1Looks, TheBallsLookAtATouchOfTheBoss) {
    const LookCase c = GetParam();
    TestGame tg;
    std::string json = scene("boss1", kBoss, 6);
    const std::string cat = R"({"type":"CatControl","enabled":false})";
    // Puts forboss1 on the ball directly behind its CatControl. The place is found by that
    // component's text, so cat must match the scene's spelling exactly.
    json.insert(json.find(cat) + cat.size(), R"(,{"type":"forboss1","impact":"die","myjumpcondition":)" +
                                                 std::to_string(c.myjumpcondition) + R"(,"rgoff":)" +
                                                 std::to_string(c.rgoff) + "}");
    std::string error;
    ASSERT_TRUE(tg.load(json, &error)) << error;
    tg.seconds(0.6);
    rs::Entity& ball = at(tg, "ball");
    // Written after the start, which sets its own number of hearts, and followed by a frame before
    // the touch.
    tg.store().set("life1", c.life);
    tg.frames(1);
    ball.deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "boss"));
    rs::Animator& anim = *tg.get<rs::Animator>("ball");
    EXPECT_EQ(anim.getInteger("pstate"), c.now);
    // Past the 0.7 s after which a passing look changes back. The last heart's look of 6 has to
    // outlast it.
    tg.seconds(0.75);
    EXPECT_EQ(anim.getInteger("pstate"), c.later);
    EXPECT_EQ(played(tg, "die"), c.impact ? 1 : 0);
}

// The bounce look needs rgoff at 1 and myjumpcondition at 0; changing either gives the hurt look,
// 2 and then 3. With one heart left the touch gives 6 and plays the impact sound.
INSTANTIATE_TEST_SUITE_P(Forboss1, Forboss1Looks,
                         ::testing::Values(LookCase{"Stomp", 0, 1, 3, 0, 1, false},
                                           LookCase{"HurtWithHeartsLeft", 1, 1, 2, 2, 3, false},
                                           LookCase{"UnarmedHurt", 0, 0, 3, 2, 3, false},
                                           LookCase{"LastHeart", 0, 0, 1, 6, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
