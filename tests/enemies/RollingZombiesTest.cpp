// The rolling zombies on a timed drive: the drive loop and its turns, death in a
// timer circle, the bomb zombie's links and the fire zombie's fires.

#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/RollingZombies.h"
#include "enemies/ZombieScene.h"
#include "hazards/BreakableBlock.h"
#include "hazards/ContactBombs.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

using namespace zombietest;

namespace {

// One row per zombie type that the RollingMember tests run against. The type string goes into the
// level as the component's type and also ends the test's name, so it must match the registered
// name and hold only letters, digits or underscores.
struct Roller {
    const char* type;
    bool timerCircleKills;  // and has `destroy`
};

// Firezombie is the only false row, so it alone takes the surviving branch of the timer circle
// test.
const Roller rollers[] = {{"zombiscript12", true}, {"bombzombiescript", true}, {"Firezombie", false}};

// Two circles, because one test sends the zombie into a second one while it is already dying. The
// text continues an entity list, hence the comma before the first circle.
const std::string circles = std::string(markerEntities) + R"(,
        {"id":"circle","tag":"timercircle","position":[0,60]},{"id":"circle2","tag":"timercircle","position":[0,70]})";

// A frame of exactly one physics step, so each drive step lands in one step.
void stepFrames(TestGame& tg, int n) { tg.frames(n, 0.02); }

// Rotation in degrees, read as a plain number, so a value taken before some frames can be
// subtracted from one taken after them. Rolling right lowers it.
float turned(TestGame& tg) { return at(tg, "zombie").transform().rotation(); }
// Dereferences the lookup at once, so use it only while the zombie is still in the level.
rs::RigidBody& body(TestGame& tg) { return *tg.get<rs::RigidBody>("zombie"); }

class RollingMember : public ::testing::TestWithParam<Roller> {
protected:
    // Leaves the game just past the first second, with the roller already driving right. The
    // assertion inside only returns from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test when the load fails.
    void ready(float moveforce = 6) {
        ASSERT_TRUE(tg.load(zombieLevel({.type = GetParam().type, .blast = false, .moveforce = moveforce,
                                         .entities = circles})));
        // 51 frames of 0.02 s, one more than the 50 that fill the waiting second.
        tg.seconds(1.02, 0.02);
    }
    TestGame tg;
};

TEST_P(RollingMember, StandsForTheFirstSecondThenRollsAndTurnsAtTheMarkers) {
    ASSERT_TRUE(tg.load(zombieLevel({.type = GetParam().type, .blast = false, .moveforce = 6, .entities = circles})));
    // 48 frames of 0.02 s make 0.96 s, just short of the full second. The four frames further down
    // bring it to 1.04 s, past the start of the drive.
    stepFrames(tg, 48);
    EXPECT_EQ(body(tg).lastStepForce(), rs::Vec2(0, 0)) << "no drive before the ball is looked for";
    EXPECT_EQ(turned(tg), 0);
    stepFrames(tg, 4);

    struct Leg {
        const char* marker;  // entered first; none: the start's drive right
        // Direction of the force along x. The rotation has the opposite sign, because a roll to
        // the right turns clockwise.
        float sign;
    };
    // The order matters: the start's drive goes right, the right marker turns it back to the left,
    // and the left marker turns it right again. Each leg relies on the direction the one before it
    // left behind.
    for (Leg leg : {Leg{nullptr, 1}, Leg{"right", -1}, Leg{"left", 1}}) {
        if (leg.marker) zombieEnters(tg, leg.marker);
        stepFrames(tg, 1);  // the step that still carries the last frame's drive
        const float before = turned(tg);
        // Ten frames are ten drive steps, so the zombie turns 10 x 0.9 = 9 degrees, which is what
        // the check on the rotation expects.
        stepFrames(tg, 10);
        EXPECT_EQ(body(tg).lastStepForce(), rs::Vec2(6 * leg.sign, 0)) << (leg.marker ? leg.marker : "start");
        // 0.9 degrees a drive step, clockwise (negative) while rolling right.
        EXPECT_NEAR(turned(tg) - before, -9.0f * leg.sign, 1e-3) << (leg.marker ? leg.marker : "start");
    }
    // Looks through what the game traced over the whole run, so a write in any of the three legs
    // would show.
    EXPECT_EQ(tracedCount(tg, "aspeed="), 0) << "rollers never write aspeed";
}

// At most one drive step a frame, one every 0.015 s above that: not tied to the 50 physics steps a second.
TEST_P(RollingMember, DrivesOncePerFrameUpToAboutSixtySixFramesASecond) {
    // A frame length and the number of drive steps it should give. The step count can't be read
    // directly, so it is worked out from the rotation at 0.9 degrees a step.
    struct Rate {
        double dt;
        int steps;  // drive steps in one second of game time
    };
    // Frames of 1/30 s and 1/60 s are longer than 0.015 s, so each frame gives one step: 30 and
    // 60. At 1/200 s a step falls due every third frame, and 1 / 0.015 is about 67.
    for (Rate rate : {Rate{1.0 / 30, 30}, Rate{1.0 / 60, 60}, Rate{1.0 / 200, 67}}) {
        TestGame run;
        ASSERT_TRUE(run.load(zombieLevel({.type = GetParam().type, .blast = false, .moveforce = 6})));
        // Gets past the first second, in which the zombie stands, so that the measured second is
        // one of steady rolling.
        run.seconds(1.1, rate.dt);
        const float before = turned(run);
        run.seconds(1.0, rate.dt);
        // The subtraction is this way round because rolling right lowers the rotation. For 60
        // steps it expects 54 degrees. The tolerance of one and a half steps, 1.35 degrees, allows
        // for where the second starts and ends, yet still tells 60 steps from 67, which lie 6.3
        // degrees apart.
        EXPECT_NEAR(before - turned(run), 0.9f * rate.steps, 0.9f * 1.5f) << "frame time " << rate.dt;
    }
}

TEST_P(RollingMember, PausingStopsTheRollingAtOnceAndItResumesWithTheGame) {
    ASSERT_NO_FATAL_FAILURE(ready());
    tg->setTimeScale(0);
    const float before = turned(tg);
    stepFrames(tg, 20);
    // Compared exactly: even the first frame after the pause may not add a step.
    EXPECT_EQ(turned(tg), before);
    tg->setTimeScale(1);
    stepFrames(tg, 5);
    // Five frames give 5 x 0.9 = 4.5 degrees. A step lost on resuming, or one made up for the
    // pause, would be off by 0.9, far outside the tolerance.
    EXPECT_NEAR(turned(tg) - before, -4.5f, 1e-3);
}

// Takes one zombie through both outcomes of a contact. First the ball is on the ground and gets
// pushed away at the cost of a heart, then it comes from the air and kills the zombie. The side
// hit must come first, since the stomp ends the zombie.
TEST_P(RollingMember, AStompStopsItAndASideHitPushesSoftly) {
    ASSERT_NO_FATAL_FAILURE(ready());
    placeBall(tg, 1.5f);
    ballMeetsZombie(tg, /*grounded=*/true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(2700, 2300));
    // Also gives the physics time to use up the sideways push. Otherwise it would still be part of
    // the force read after the stomp, which has to be 3550 straight up.
    tg.seconds(0.35, 0.02);
    EXPECT_EQ(tg.store().get("life1"), 2);

    placeBall(tg, -1.5f, 1);
    ballMeetsZombie(tg, /*grounded=*/false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 3550));
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 1);
    EXPECT_EQ(played(tg, "zdie"), 1);
    // Lets any drive from before the stomp run out before the rotation is noted. From there
    // neither force nor turning may appear.
    stepFrames(tg, 2);
    const float still = turned(tg);
    stepFrames(tg, 5);
    EXPECT_EQ(body(tg).lastStepForce(), rs::Vec2(0, 0));
    EXPECT_EQ(turned(tg), still);
    tg.seconds(1.0, 0.02);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

// A death in a circle differs from a stomp: the zombie keeps its drive and its turning until it is
// removed. A type whose row says false has to pass through the circle unharmed.
TEST_P(RollingMember, DiesInATimerCircleStillRollingOnlyIfItsRowSaysSo) {
    const Roller& m = GetParam();
    ASSERT_NO_FATAL_FAILURE(ready());
    // A value the ball would not have by itself here. Finding 0 in its place later shows that the
    // manager was told of the death.
    tg.get<rs::Animator>("ball")->setInteger("pstate", 9);
    tg.get<CatControl>("ball")->istouchingground = false;  // a ball in the air at that moment

    zombieEnters(tg, "circle");
    if (!m.timerCircleKills) {
        EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0);
        // Longer than the roughly 1.2 s after which the dying types are gone, so a delayed death
        // would be noticed too.
        tg.seconds(1.5, 0.02);
        EXPECT_NE(tg.byId("zombie"), nullptr);
        // Reads the operations the behaviour offers by name. The survivor must not even have one
        // called destroy, which is stricter than not seeing it used.
        const auto ops = rs::operationNames(*at(tg, "zombie").behaviours().front());
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "destroy"), 0);
        return;
    }
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 1);
    EXPECT_EQ(played(tg, "zdie"), 1);
    EXPECT_EQ(tg.get<rs::Animator>("ball")->getInteger("pstate"), 0) << "reported to the manager";
    tg.seconds(0.3, 0.02);
    // Uses the other circle, so this is a fresh entry and not a repeat of the first one. The sound
    // count staying at 1 shows that the death did not start over.
    zombieEnters(tg, "circle2");
    EXPECT_EQ(played(tg, "zdie"), 1) << "a dying zombie ignores the next circle";
    const float before = turned(tg);
    stepFrames(tg, 5);
    EXPECT_EQ(body(tg).lastStepForce(), rs::Vec2(6, 0)) << "keeps rolling while it dies";
    EXPECT_LT(turned(tg), before);
    tg.seconds(0.3, 0.02);
    // About 0.7 s into the death the zombie still exists but can no longer be touched. It is
    // removed within the next half second.
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("zombie")->isEnabled());
    tg.seconds(0.5, 0.02);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
    EXPECT_EQ(tg.store().get("star"), 1) << "the manager's reward for a ball that happened to be in the air";
}

TEST_P(RollingMember, TheSceneSeesNeitherTheAnimatorNorTheDriveFlags) {
    // Tried one at a time, each in its own game, so that one refused field can't hide another that
    // was let through. The texts start with a comma because they are added after the zombie's
    // other fields.
    for (const char* fields : {R"(,"amin":"#zombie")", R"(,"mu":true)", R"(,"blasteffect":"#blast")"}) {
        TestGame probe;
        std::string error;
        EXPECT_FALSE(probe.load(zombieLevel({.type = GetParam().type, .fields = fields, .blast = false}), &error))
            << fields;
        // The refusal must say which entity is at fault, so that a level's author can find it.
        EXPECT_NE(error.find("zombie"), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, RollingMember, ::testing::ValuesIn(rollers),
                         [](const auto& info) { return std::string(info.param.type); });

// ---- the bomb zombie --------------------------------------------------------------------

const std::string links = R"(,
        {"id":"bomb","tag":"bomb","position":[20,0],"components":[{"type":"zombiscript2"}]},
        {"id":"block","tag":"dblock","position":[30,0],"components":[{"type":"fordongdestroy"}]},
        {"id":"plain","position":[40,0]})";

// One set of links in the zombie's fields and what its death should do to their targets. The name
// becomes the end of the test's name.
struct Arming {
    const char* name;
    const char* fields;
    bool bomb, block;  // which of them end up armed
    // Removes the bomb before the kill, so the zombie holds a link to something that no longer
    // exists. Rows that leave it out keep the bomb.
    bool bombGoneFirst = false;
};

class BombZombieArms : public ::testing::TestWithParam<Arming> {};

TEST_P(BombZombieArms, ItsDeathArmsWhatItIsLinkedTo) {
    const Arming c = GetParam();
    // Both ways to die must arm the links alike. Each pass loads its own level, because the zombie
    // and the armed state are used up by the first.
    for (bool stomped : {true, false}) {
        TestGame tg;
        ASSERT_TRUE(tg.load(zombieLevel({.type = "bombzombiescript", .fields = c.fields, .blast = false,
                                         .entities = links + circles})));
        tg.seconds(1.1);
        if (c.bombGoneFirst) {
            tg->destroy(tg.byId("bomb"));
            // Gives the removal a frame to take effect before the zombie is killed.
            tg.frames(1);
        }
        if (stomped)
            ballMeetsZombie(tg, false);
        else
            zombieEnters(tg, "circle");
        // At once, before the manager hears of the kill.
        if (!c.bombGoneFirst) {
            EXPECT_EQ(tg.get<zombiscript2>("bomb")->myvalue, c.bomb ? 1 : 0) << (stomped ? "stomp" : "circle");
        }
        // Checked for the row with the missing bomb as well: a dead first link must not keep the
        // second from being armed.
        EXPECT_EQ(tg.get<fordongdestroy>("block")->desvalue, c.block ? 1 : 0) << (stomped ? "stomp" : "circle");
        tg.seconds(1.2);
        EXPECT_EQ(tg.byId("zombie"), nullptr);
        if (!c.bombGoneFirst) {
            // Arming has to outlast the zombie, whose removal must neither undo it nor count it a
            // second time.
            EXPECT_EQ(tg.get<zombiscript2>("bomb")->myvalue, c.bomb ? 1 : 0) << "armed after the zombie is gone";
        }
    }
}

// LinksWithoutTheirBehaviours points both fields at an entity with no components. The death must
// then go through as usual and arm nothing.
INSTANTIATE_TEST_SUITE_P(
    Links, BombZombieArms,
    ::testing::Values(Arming{"BombAndBlock", R"(,"mybomb":"#bomb","dong":"#block")", true, true},
                      Arming{"BlockOnly", R"(,"dong":"#block")", false, true},
                      Arming{"LinksWithoutTheirBehaviours", R"(,"mybomb":"#plain","dong":"#plain")", false, false},
                      Arming{"BombAlreadyGone", R"(,"mybomb":"#bomb","dong":"#block")", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With real physics: a bomb resting on a block, both unarmed, the way the levels lock a door.
TEST(bombzombiescript, KillingItBlowsUpTheBombOnItsBlockAndTheBlockGoes) {
    // The heights make the pieces touch from the start. The floor's top is at -1 + 0.5 = -0.5,
    // which is the block's underside, and the block's top at 0.5 is where the bomb's lowest point
    // lies, 0.95 - 0.45.
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel({.type = "bombzombiescript", .fields = R"(,"mybomb":"#bomb","dong":"#block")",
                                     .blast = false, .entities = R"(,
        {"id":"floor","layer":"Ground","position":[20,-1],"components":[{"type":"BoxCollider","size":[10,1]}]},
        {"id":"block","tag":"dblock","position":[20,0],"components":[
            {"type":"RigidBody","mass":40,"freezeRotation":true},{"type":"BoxCollider","size":[1,1]},
            {"type":"fordongdestroy"}]},
        {"id":"bomb","tag":"bomb","position":[20,0.95],"components":[
            {"type":"RigidBody","mass":2,"freezeRotation":true},{"type":"CircleCollider","radius":0.45},
            {"type":"zombiscript2"}]})"})));
    // Long enough for the pile to settle and for the zombie's first second to pass. Without this
    // check a bomb that went off by itself would make the end of the test pass for the wrong
    // reason.
    tg.seconds(1.5);
    ASSERT_NE(tg.byId("block"), nullptr) << "an unarmed bomb rests on an unarmed block";
    ASSERT_NE(tg.byId("bomb"), nullptr);
    ballMeetsZombie(tg, false);
    tg.seconds(1.0);
    EXPECT_EQ(tg.byId("block"), nullptr);
    EXPECT_EQ(tg.byId("bomb"), nullptr);
}

// ---- the fire zombie --------------------------------------------------------------------

std::vector<rs::Vec3> fires(TestGame& tg, const std::string& tag) {
    // Hides the at() helper inside this function. Only ids with a '~' are collected, which marks
    // spawned copies, so the template with the same tag is not counted.
    std::vector<rs::Vec3> at;
    for (rs::Entity* e : tg->findAllTagged(tag))
        if (e->id().find('~') != std::string::npos) at.push_back(e->transform().position());
    return at;
}

// The fire templates wait high up at y 90, far from the spawn points at x 4 and -4. A fire found
// at a spawn point was therefore put there and did not just keep its template's place.
const std::string fireEntities = std::string(markerEntities) + R"(,
        {"id":"fireL","tag":"fl","position":[0,90]},{"id":"fireR","tag":"fr","position":[0,90]},
        {"id":"p1","position":[4,0]},{"id":"p2","position":[-4,0]})";

TEST(Firezombie, LeavesAFireAtEachTurnOnlyWhenTheEndChanges) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel({.type = "Firezombie",
                                     .fields = R"(,"nleft":"#fireL","nright":"#fireR","t1":"#p1","t2":"#p2")",
                                     .blast = false, .entities = fireEntities})));
    tg.seconds(1.1);
    struct Turn {
        const char* marker;
        size_t left, right;  // fires of each kind so far
    };
    // Counts are running totals. The first right and left give one fire each, the next right gives
    // a second, and the repeated right adds none because the end has not changed. The last two
    // turns show the same for the left.
    for (Turn t : {Turn{"right", 0, 1}, Turn{"left", 1, 1}, Turn{"right", 1, 2}, Turn{"right", 1, 2}, Turn{"left", 2, 2},
                   Turn{"left", 2, 2}}) {
        zombieEnters(tg, t.marker);
        EXPECT_EQ(fires(tg, "fl").size(), t.left) << "after " << t.marker;
        EXPECT_EQ(fires(tg, "fr").size(), t.right) << "after " << t.marker;
    }
    for (const rs::Vec3& p : fires(tg, "fr")) EXPECT_EQ(p, rs::Vec3(4, 0, 0)) << "nright at t1";
    for (const rs::Vec3& p : fires(tg, "fl")) EXPECT_EQ(p, rs::Vec3(-4, 0, 0)) << "nleft at t2";
    // The first turn of the start, at "l", spawns too: nothing has been spawned yet.
    TestGame fresh;
    ASSERT_TRUE(fresh.load(zombieLevel({.type = "Firezombie", .fields = R"(,"nleft":"#fireL","t2":"#p2")",
                                        .blast = false, .entities = fireEntities})));
    // One frame is far less than the first second, so this turn comes before the zombie has begun
    // to roll.
    fresh.frames(1);
    at(fresh, "zombie").deliverContact(rs::Entity::Contact::TriggerEnter, at(fresh, "left"));
    EXPECT_EQ(fires(fresh, "fl").size(), 1u);
}

TEST(Firezombie, WithoutATemplateOrASpawnPointItTurnsAndSpawnsNothing) {
    TestGame tg;
    // Each kind of fire has only half of what it needs: the left one has a template but no t2, the
    // right one has the point t1 but no template.
    ASSERT_TRUE(tg.load(zombieLevel({.type = "Firezombie", .fields = R"(,"nleft":"#fireL","t1":"#p1")",
                                     .blast = false, .moveforce = 6, .entities = fireEntities})));
    tg.seconds(1.1, 0.02);
    zombieEnters(tg, "right");
    zombieEnters(tg, "left");
    EXPECT_TRUE(fires(tg, "fl").empty());
    EXPECT_TRUE(fires(tg, "fr").empty());
    stepFrames(tg, 3);
    // The force points right again, so the turn at the left marker took place even though no fire
    // could be spawned.
    EXPECT_EQ(body(tg).lastStepForce(), rs::Vec2(6, 0));
}

}  // namespace
