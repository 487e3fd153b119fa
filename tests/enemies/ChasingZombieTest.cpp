// The chasing zombie: only its kill tag kills it, for one star however often
// the contact repeats; the ball cannot stomp it; a side hit rests its chase.

#include <gtest/gtest.h>

#include "bosses/RollingChasers.h"
#include "enemies/ChasingZombie.h"
#include "enemies/ZombieScene.h"
#include "platform/physics/Collider.h"

using namespace zombietest;

namespace {

// These stand 60 to 80 units below the zombie, out of reach, so they touch it only when a test
// delivers the contact. The floor has no tag on purpose: it is the partner for the empty kill tag.
const std::string others = std::string(markerEntities) + R"(,
        {"id":"spike","tag":"spike","position":[0,-60]},
        {"id":"ring","tag":"timercircle","position":[0,-70]},
        {"id":"floor","position":[0,-80]})";

// The kill tag becomes the component's `tag` field. The movement comes from a separate
// `aimovetowardplayer1` component with speed 8, which the zombie under test switches off and on;
// without it `chase` would dereference null.
ZombieDef chaser(const std::string& killTag = "spike") {
    return {.type = "zombiejump",
            .fields = R"(,"blasteffects":"#blast","tag":")" + killTag + R"(")",
            .blast = false,
            .entities = others,
            .shape = R"({"type":"CircleCollider","radius":0.5})",
            .components = R"(,{"type":"aimovetowardplayer1","speed":8})"};
}

aimovetowardplayer1& chase(TestGame& tg) { return *tg.get<aimovetowardplayer1>("zombie"); }

// `solid` picks a collision, otherwise a trigger; the kill tag has to work through both.
void touchedBy(TestGame& tg, const std::string& id, bool solid) {
    at(tg, "zombie").deliverContact(solid ? rs::Entity::Contact::CollisionEnter : rs::Entity::Contact::TriggerEnter,
                                    at(tg, id));
}

TEST(zombiejump, ChasesTheBallOnItsOwnLegsAndIgnoresMarkers) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(chaser())));
    tg.seconds(0.2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(-8, 0)) << "toward the ball on its left";
    touchedBy(tg, "right", false);
    touchedBy(tg, "left", false);
    tg.frames(1);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(-8, 0)) << "markers do not steer it";
    // The trace holds no write of `aspeed` at all, so neither the start nor the two markers set a
    // walking look.
    EXPECT_EQ(tracedCount(tg, "aspeed="), 0);
}

// Nothing but its own tag hurts it: not a marker, a timer circle, plain ground or a ball landing on it.
TEST(zombiejump, OnlyItsKillTagKillsIt) {
    struct Case {
        const char* what;
        std::string killTag;
        const char* other;  // null: the ball from the air
        bool solid;
        bool dies;
    };
    // The empty kill tag meets an untagged floor because a plain comparison of two empty strings
    // would match and kill the zombie on ordinary ground.
    const Case cases[] = {
        {"spike trigger", "spike", "spike", false, true},
        {"spike collision", "spike", "spike", true, true},
        {"timer circle", "spike", "ring", false, false},
        {"marker", "spike", "right", false, false},
        {"untagged floor, empty kill tag", "", "floor", true, false},
        {"ball landing on it", "spike", nullptr, true, false},
    };
    for (const Case& c : cases) {
        TestGame tg;
        ASSERT_TRUE(tg.load(zombieLevel(chaser(c.killTag))));
        tg.seconds(0.2);
        if (c.other) {
            touchedBy(tg, c.other, c.solid);
        } else {
            placeBall(tg, -1.5f, 1);
            ballMeetsZombie(tg, /*grounded=*/false);
            EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0)) << "no bounce: it cannot be stomped";
        }
        EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), c.dies ? 1 : 0) << c.what;
        // The chase is switched off in the same call as the death, so a dying zombie stops
        // following the ball; in the harmless cases it must keep running.
        EXPECT_EQ(chase(tg).isEnabled(), !c.dies) << c.what;
        // 1.1 s is long enough for the whole death, so a survivor here is really alive and not
        // merely still dying.
        tg.seconds(1.1);
        EXPECT_EQ(tg.byId("zombie") == nullptr, c.dies) << c.what;
        EXPECT_EQ(tg.store().get("star"), c.dies ? 1 : 0) << c.what;
    }
}

TEST(zombiejump, ItsKillIsWorthOneStarAtOnceHoweverOftenTheContactRepeats) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(chaser())));
    tg.seconds(0.2);
    tg.get<CatControl>("ball")->istouchingground = true;  // the star does not wait for a ball in the air
    touchedBy(tg, "spike", false);
    EXPECT_TRUE(at(tg, "blast").activeSelf());
    EXPECT_EQ(played(tg, "zdie"), 1);
    EXPECT_EQ(tg.store().get("star"), 1) << "at once";
    // The repeats arrive 0.2 s into the death, one solid and one trigger. At 0.55 s the collider
    // is off, at 1.05 s the zombie is gone, and the star count is read at both points to catch a
    // late second reward.
    tg.seconds(0.2);
    touchedBy(tg, "spike", true);
    touchedBy(tg, "spike", false);
    tg.seconds(0.35);
    EXPECT_FALSE(tg.get<rs::CircleCollider>("zombie")->isEnabled());
    EXPECT_EQ(tg.store().get("star"), 1);
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
    EXPECT_EQ(tg.store().get("star"), 1);
}

TEST(zombiejump, ASideHitCostsAHeartAndRestsTheChaseForTwoSeconds) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(chaser())));
    tg.seconds(0.2);
    placeBall(tg, -1.5f);
    ballMeetsZombie(tg, /*grounded=*/true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(-2700, 2300));
    EXPECT_FALSE(chase(tg).isEnabled());
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 2);
    // 0.35 + 1.6 = 1.95 s after the hit the chase still rests, and 0.1 s later, at 2.05 s, it is
    // back.
    tg.seconds(1.6);
    EXPECT_FALSE(chase(tg).isEnabled());
    tg.seconds(0.1);
    EXPECT_TRUE(chase(tg).isEnabled());
}

TEST(zombiejump, AZombieKilledWhileItsChaseRestsStaysStill) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(chaser())));
    tg.seconds(0.2);
    placeBall(tg, -1.5f);
    ballMeetsZombie(tg, /*grounded=*/true);
    // Counted from the side hit, the kill comes at 1.5 s, the rest would end at 2 s and the check
    // runs at 2.1 s. The end of the rest must not switch a dead zombie's chase back on. The check
    // also has to come before the removal, while the component can still be read.
    tg.seconds(1.5);
    touchedBy(tg, "spike", false);
    tg.seconds(0.6);
    EXPECT_FALSE(chase(tg).isEnabled());
}

}  // namespace
