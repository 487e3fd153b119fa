// Each member of the walking-zombie family against its row of differences:
// drive, looks, side push, death and what the scene may set.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "enemies/PatrolZombies.h"
#include "enemies/ZombieScene.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"

using namespace zombietest;

namespace {

// How a member moves: by a force on each step, by setting its velocity outright, or not at all.
enum class Drive { Force, Velocity, Still };

// One row of differences for each type. The tests read their expectations from here, so a changed
// behaviour means changing its row.
struct Member {
    const char* type;
    Drive drive;
    bool rolls;
    std::optional<float> startAspeed;  // none: "aspeed" is never written
    bool markersWriteAspeed;
    bool markersFlipSprite;
    // Push on a ball standing to the right; the test negates x for a ball on the left.
    rs::Vec2 push;
    // Animator parameter written at the kill. For escript it is opo, and zstate must then stay 0.
    const char* deathParam;
    int deathValue;
    bool blast;
    bool shapeStep;  // collision off 0.5 s after the kill and gone 0.5 s later; else gone after 0.5 s
    bool destroyOp;
    // Whether a scene may set the drive flags mu and mn on this type.
    bool flagsVisible;
};

const Member members[] = {
    {"clonezom", Drive::Force, false, -1.0f, true, false, {4500, 1500}, "zstate", 2, true, true, true, false},
    {"level2zombie", Drive::Force, false, -1.0f, true, false, {4500, 1500}, "zstate", 2, true, true, true, true},
    {"level2zombiestatic", Drive::Still, false, std::nullopt, false, false, {4500, 1500}, "zstate", 2, true, true, true, false},
    {"clonezom1", Drive::Still, false, std::nullopt, false, false, {2700, 2300}, "zstate", 2, true, true, true, false},
    {"clonezom5", Drive::Still, false, 0.0f, false, false, {4500, 1500}, "zstate", 2, false, true, true, false},
    {"zombiscript1", Drive::Force, true, std::nullopt, false, false, {2700, 2300}, "zstate", 1, false, true, true, false},
    {"escript", Drive::Velocity, false, -1.0f, false, true, {2700, 2300}, "opo", 1, false, false, false, false},
};

// Gives each test a fresh game and runs it once for each row of the table.
class PatrolMember : public ::testing::TestWithParam<Member> {
protected:
    // The force defaults to 0, so tests that are not about driving get a zombie that does not push
    // itself along. Wrap calls in ASSERT_NO_FATAL_FAILURE, as a failed load returns only from
    // here.
    void ready(float moveforce = 0) {
        const Member& m = GetParam();
        ASSERT_TRUE(tg.load(zombieLevel({.type = m.type, .blast = m.blast, .moveforce = moveforce,
                                         .entities = markerEntities})));
        tg.seconds(1.1);
    }
    rs::RigidBody& body() { return *tg.get<rs::RigidBody>("zombie"); }
    float turned() { return at(tg, "zombie").transform().rotation(); }
    TestGame tg;
};

// Steps of exactly one physics step each.
void steps(TestGame& tg, int n) { tg.frames(n, 0.02); }

TEST_P(PatrolMember, DrivesAsItsRowSays) {
    const Member& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(ready(6));
    // The zombie drives right from the start. Entering the right marker turns it round, so the
    // second pass expects the opposite sign.
    for (bool towardRight : {true, false}) {
        if (!towardRight) zombieEnters(tg, "right");
        const float sign = towardRight ? 1.0f : -1.0f;
        // Clears any sideways speed and adds some upward speed. Without the 3, the check that a
        // velocity-driven member holds its vertical speed at 0 would prove little.
        body().setVelocity({0, 3});
        // Taken anew for each direction, because the rotation carries over from the first pass.
        const float before = turned();
        steps(tg, 10);
        switch (m.drive) {
            case Drive::Force:
                EXPECT_EQ(body().lastStepForce(), rs::Vec2(6 * sign, 0));
                break;
            case Drive::Velocity:
                EXPECT_EQ(body().lastStepForce(), rs::Vec2(0, 0));
                EXPECT_NEAR(body().velocity().x, 6 * sign, 1e-4);
                EXPECT_NEAR(body().velocity().y, 0, 1e-4) << "the vertical speed is held at 0";
                break;
            case Drive::Still:
                EXPECT_EQ(body().lastStepForce(), rs::Vec2(0, 0));
                // Only x is compared, since the starting velocity had a vertical part.
                EXPECT_NEAR(body().velocity().x, 0, 1e-4);
                break;
        }
        // Clockwise (negative) while driving right.
        EXPECT_NEAR(turned() - before, m.rolls ? -9.0f * sign : 0.0f, 1e-3) << (towardRight ? "right" : "left");
    }
}

TEST_P(PatrolMember, ShowsItsDirectionAsItsRowSays) {
    const Member& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(ready());
    // Counts the writes in the trace, because the value alone cannot tell a member that writes 0,
    // such as clonezom5, from one that never writes.
    const int startWrites = tracedCount(tg, "anim #zombie aspeed=");
    if (m.startAspeed) {
        EXPECT_EQ(startWrites, 1);
        EXPECT_FLOAT_EQ(zombieAnim(tg).getFloat("aspeed"), *m.startAspeed);
    } else {
        EXPECT_EQ(startWrites, 0);
    }
    rs::Sprite& sprite = *tg.get<rs::Sprite>("zombie");
    EXPECT_FALSE(sprite.flipX);

    // The right marker sends the zombie left and shows as 1; the left marker sends it right and
    // shows as -1.
    zombieEnters(tg, "right");
    if (m.markersWriteAspeed) {
        EXPECT_FLOAT_EQ(zombieAnim(tg).getFloat("aspeed"), 1);
    }
    EXPECT_FALSE(sprite.flipX);
    zombieEnters(tg, "left");
    if (m.markersWriteAspeed) {
        EXPECT_FLOAT_EQ(zombieAnim(tg).getFloat("aspeed"), -1);
    }
    EXPECT_EQ(sprite.flipX, m.markersFlipSprite) << "flipped while driving right";

    // For clonezom this is 1 + 2 = 3 writes, and for clonezom5 it stays at 1, which also catches a
    // marker writing the value already there.
    EXPECT_EQ(tracedCount(tg, "anim #zombie aspeed="), startWrites + (m.markersWriteAspeed ? 2 : 0));
}

TEST_P(PatrolMember, ASideHitPushesTheBallAwayOnEitherSide) {
    const Member& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(ready());
    placeBall(tg, -1.5f);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(-m.push.x, m.push.y));
    // The heart disappears at the contact itself, while the stored life count is read only after
    // the wait.
    EXPECT_FALSE(at(tg, "h3").activeSelf());
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 2);

    // A second hit from the other side must count too, taking the lives from 2 to 1.
    placeBall(tg, 1.5f);
    ballMeetsZombie(tg, true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(m.push.x, m.push.y));
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 1);
}

// Follows one kill along a timeline measured from the contact, with the checks at 0.35, 0.45,
// 0.55, 0.95 and 1.05 s.
TEST_P(PatrolMember, AStompKillsItAsItsRowSays) {
    const Member& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(ready());
    placeBall(tg, -1.5f, 1);
    ballMeetsZombie(tg, false);

    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    EXPECT_EQ(zombieAnim(tg).getInteger(m.deathParam), m.deathValue);
    if (std::string(m.deathParam) != "zstate") {
        EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0);
    }
    EXPECT_EQ(at(tg, "blast").activeSelf(), m.blast);
    EXPECT_EQ(played(tg, "zdie"), 1);
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("star"), 1) << "the manager rewarded the stomp";

    // Points into the zombie, so it must not be used once the zombie has been removed.
    const auto* shape = tg.get<rs::PolygonCollider>("zombie");
    tg.seconds(0.1);  // 0.45 s after the stomp
    EXPECT_TRUE(shape->isEnabled());
    // Now 0.55 s after the stomp, where the rows part: without shapeStep the zombie is already
    // gone, otherwise only its collider is off.
    tg.seconds(0.1);
    if (!m.shapeStep) {
        EXPECT_EQ(tg.byId("zombie"), nullptr) << "gone 0.5 s after the stomp";
        // Leaves before the lines below, which would read the collider of a removed zombie.
        return;
    }
    EXPECT_FALSE(shape->isEnabled());
    // At 0.95 s the zombie must still exist and at 1.05 s it must not, which brackets its removal
    // around 1 s.
    tg.seconds(0.4);
    ASSERT_NE(tg.byId("zombie"), nullptr);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

// Loads a level for each probe and expects success only if the type accepts the field, so a load
// failure is the expected result for a hidden one.
TEST_P(PatrolMember, TheSceneSetsExactlyTheFieldsItsRowShows) {
    const Member& m = GetParam();
    struct Probe {
        const char* fields;
        bool visible;
    };
    // The last two rows hold for the whole family: amin can be set on each member and playerbody
    // on none.
    const Probe probes[] = {
        {R"(,"blasteffect":"#blast")", m.blast},
        {R"(,"mu":true,"mn":false)", m.flagsVisible},
        {R"(,"amin":"#zombie")", true},
        {R"(,"playerbody":"#ball")", false},
    };
    for (const Probe& p : probes) {
        TestGame probe;
        std::string error;
        const bool loaded = probe.load(zombieLevel({.type = m.type, .fields = p.fields, .blast = false}), &error);
        EXPECT_EQ(loaded, p.visible) << p.fields << " " << error;
        if (!loaded) {
            // The message must name the entity whose field was refused.
            EXPECT_NE(error.find("zombie"), std::string::npos) << error;
        }
    }

    ASSERT_NO_FATAL_FAILURE(ready());
    // Takes the first behaviour on the zombie to be the member under test.
    std::vector<std::string> ops = rs::operationNames(*at(tg, "zombie").behaviours().front());
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "destroy"), m.destroyOp ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Members, PatrolMember, ::testing::ValuesIn(members),
                         [](const auto& info) { return std::string(info.param.type); });

// The scene's `mn` is kept while start sets `mu` again: the two forces cancel until a marker decides.
TEST(level2zombie, DriveFlagsBothSetByTheSceneCancelUntilTheFirstMarker) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel({.type = "level2zombie", .fields = R"(,"mn":true)", .moveforce = 6,
                                     .entities = markerEntities})));
    // With both flags set, +6 and -6 add up to a zero force.
    steps(tg, 5);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(0, 0));
    // The left marker settles on driving right, so a single step later the full force of 6 is
    // back.
    zombieEnters(tg, "left");
    steps(tg, 1);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(6, 0));
}

// A scene that clears `mu` still finds the zombie driving right from the start.
TEST(level2zombie, StartSetsDrivingRightEvenWhenTheSceneClearedIt) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel({.type = "level2zombie", .fields = R"(,"mu":false)", .moveforce = 6})));
    steps(tg, 2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(6, 0));
}

}  // namespace
