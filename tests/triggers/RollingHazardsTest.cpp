// Rolling hazards: when each rolls and which way, whom it kills and how often,
// the growth of `desit` past its largest scale and on below zero, the fade and
// the end of each.

#include <gtest/gtest.h>

#include <ostream>

#include "hazards/BombScene.h"
#include "menus/Fades.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "triggers/RollingHazards.h"

using namespace bombtest;

namespace {

// Both table tests read these rows: `kills` serves the touch test, the other columns the timeline
// test. For a fading hazard `endsAfter` adds up the wait, the lifetime and the fade, so 1 + 2 +
// 1.5 gives 4.5 s.
struct Hazard {
    const char* type;
    double rollsAfter;  // seconds from the start; < 0: never by itself
    int kills;          // deaths reported from three touches of the ball
    bool fades;
    double endsAfter;   // seconds from the start; < 0: never
};
void PrintTo(const Hazard& h, std::ostream* os) { *os << h.type; }
const Hazard hazards[] = {{"desit", 1, 3, true, 1 + 2 + 1.5},
                          {"desit1", -1, 1, false, 2},
                          {"desit2", -1, 3, false, -1},
                          {"desit3", 1, 3, true, 1 + 2 + 1.5},
                          {"desit4", 0, 0, false, 2}};

// A kinematic hazard at the origin with a fade of its own, rolling right at 2 m/s.
std::string hazardLevel(const std::string& type, const std::string& fields = "") {
    // `fields` is written after the default `mydealy` of 2, so a test that passes its own
    // `mydealy` puts the key in twice and needs the later one to win. The growth test depends on
    // this: it still touches the rock at 6 s. The rock starts at x = 0, so its x is also the
    // distance rolled.
    return bombLevel(R"({"id":"rock","position":[0,5],"components":[{"type":"RigidBody","bodyType":"kinematic"},
            {"type":"CircleCollider","radius":0.5},{"type":"Sprite","shape":"circle"},{"type":"AudioSource"},
            {"type":"fadeoutin","enabled":false,"minimum":1,"maximum":0,"duration":1},
            {"type":")" + type + R"(","speed":2)" + (type == "desit2" ? "" : R"(,"mydealy":2)") + fields + R"(}]},
        {"id":"walker","tag":"zom","position":[-20,0]})");
}

float x(TestGame& tg) { return tg.byId("rock")->transform().position().x; }

class RollingHazardMember : public ::testing::TestWithParam<Hazard> {};

TEST_P(RollingHazardMember, RollsFadesAndEndsOnItsOwnTime) {
    const Hazard h = GetParam();
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(hazardLevel(h.type), &error)) << error;
    tg.seconds(0.9);
    // At 2 m/s a hazard that rolls from the start has covered 0.9 * 2 = 1.8 by now. The rest must
    // still be at 0, since the earliest of them starts at 1 s.
    EXPECT_NEAR(x(tg), h.rollsAfter == 0 ? 1.8f : 0, 0.1f);
    tg.seconds(1.05);  // 1.95 s
    // A start at 1 s gives 2 * 0.95 = 1.9. A row with `rollsAfter` 0 takes neither branch, as its
    // distance was checked above.
    if (h.rollsAfter > 0) {
        EXPECT_NEAR(x(tg), 2 * (1.95 - h.rollsAfter), 0.1f);
        EXPECT_LT(tg.byId("rock")->transform().rotation(), -30) << "turns as it rolls right";
    } else if (h.rollsAfter < 0) {
        EXPECT_EQ(x(tg), 0) << "rolls only when knocked";
    }
    if (h.fades) {
        tg.seconds(1.1);  // 3.05 s: the lifetime is over
        EXPECT_TRUE(tg.get<fadeoutin>("rock")->isEnabled());
        EXPECT_FALSE(tg.get<rs::CircleCollider>("rock")->isEnabled()) << "no more contacts as it fades";
        // 3.05 + 1.4 = 4.45 s, just short of the 4.5 s in the table. The row's `endsAfter` is not
        // read on this path, so a changed fade time has to be changed here as well.
        expectGoneAfter(tg, "rock", 1.4, 0.1);
    } else if (h.endsAfter > 0) {
        // 1.95 s have been played, and 0.05 s more is taken off so that the wait stops just before
        // the end. For `endsAfter` 2 that leaves 0 s.
        expectGoneAfter(tg, "rock", h.endsAfter - 1.95 - 0.05, 0.1);
    } else {
        tg.seconds(10);
        EXPECT_NE(tg.byId("rock"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, RollingHazardMember, ::testing::ValuesIn(hazards),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(RollingHazard, KillsEveryTouchOrOnlyTheFirst) {
    for (const Hazard& h : hazards) {
        SCOPED_TRACE(h.type);
        TestGame tg;
        ASSERT_TRUE(tg.load(hazardLevel(h.type)));
        tg.frames(1);
        int deaths = 0;
        // `myfristtime` turns true when a touch reports a death, so clearing it before each touch
        // makes the sum count reports: 3 for a hazard that kills on every touch, 1 for one that
        // kills once. Only one frame has been played, so the hazards that wait 1 s must already be
        // deadly before they roll.
        for (int i = 0; i < 3; ++i) {
            auto& gm = *tg.get<GameManger>("gm");
            gm.myfristtime = false;  // the manager dies once; ask it afresh each time
            touch(tg, "rock", "ball", Contact::CollisionEnter);
            deaths += gm.myfristtime;
        }
        EXPECT_EQ(deaths, h.kills);
    }
}

TEST(desit1, AZombieSetsItRollingAndSoundingAndItGoesLeftWhenTold) {
    TestGame tg;
    ASSERT_TRUE(tg.load(hazardLevel("desit1", R"(,"isleft":true,"mydealy":5)")));
    tg.frames(1);
    EXPECT_FALSE(tg.get<rs::AudioSource>("rock")->isEnabled()) << "silent while it waits";
    touch(tg, "rock", "ball", Contact::CollisionEnter);
    tg.seconds(0.5);
    EXPECT_EQ(x(tg), 0) << "the ball does not set it rolling";
    // The zombie's touch must switch three things together: `ishit` is set, the body stops being
    // kinematic and the sound source comes on. One second at 2 m/s to the left then gives x = -2.
    touch(tg, "rock", "walker", Contact::CollisionEnter);
    EXPECT_TRUE(tg.get<desit1>("rock")->ishit);
    EXPECT_FALSE(tg.get<rs::RigidBody>("rock")->isKinematic());
    EXPECT_TRUE(tg.get<rs::AudioSource>("rock")->isEnabled());
    tg.seconds(1);
    EXPECT_NEAR(x(tg), -2, 0.1f);
    EXPECT_GT(tg.byId("rock")->transform().rotation(), 30) << "turns the other way";
}

// Each axis grows and turns back on its own. From 1, after the 1 s wait and at 1 per second, y
// reaches its limit of 1.5 at 1.5 s and x its limit of 2 at 2 s; z has speed 0 and stays 1. The
// long `mydealy` keeps the rock from fading during the 6 s played.
TEST(desit, GrowsToItsLargestScaleThenShrinksOnPastZeroWithoutHarm) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(hazardLevel("desit", R"(,"mydealy":30,"mMaxScale":[2,1.5,1],"mScaleSpeed":[1,1,0])"), &error)) << error;
    const rs::Vec3& scale = tg.byId("rock")->transform().localScale;
    tg.seconds(1.5);  // half a second of rolling
    EXPECT_NEAR(scale.x, 1.5f, 0.05f);
    EXPECT_NEAR(scale.y, 1.5f, 0.05f);
    EXPECT_EQ(scale.z, 1);
    tg.seconds(0.5);
    EXPECT_NEAR(scale.x, 2, 0.05f);
    EXPECT_LT(scale.y, 1.5f) << "turned back at its largest";
    // At 5 s x has shrunk for 3 s from 2, to about -1, and y for 3.5 s from 1.5, to about -2. The
    // touch a second later must still kill at such a negative scale.
    tg.seconds(3);
    EXPECT_LT(scale.x, 0) << "no lower bound";
    EXPECT_LT(scale.y, 0);
    tg.seconds(1);
    touch(tg, "rock", "ball", Contact::CollisionEnter);
    EXPECT_TRUE(died(tg));
    EXPECT_TRUE(tg->log().errors().empty());
}

}  // namespace
