// The cube zombies: what each stomp changes, the kill at the count with its
// stars, the door of cubezombie3, stomps after the kill, side hits and the clamp
// of counts that no stomp could reach.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "enemies/CubeZombies.h"
#include "enemies/ZombieScene.h"
#include "mechanisms/Doors.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"

using namespace zombietest;

namespace {

// The lamps, spikes, blasts and door a cube may point at, far from the patrol.
const char* cubeEntities = R"(,
        {"id":"kanti","position":[0,20]},
        {"id":"r1","position":[1,20]},{"id":"r2","position":[2,20]},{"id":"r3","position":[3,20]},{"id":"r4","position":[4,20]},
        {"id":"g1","active":false},{"id":"g2","active":false},{"id":"g3","active":false},{"id":"g4","active":false},
        {"id":"boom","active":false},
        {"id":"bgreen","active":false},{"id":"bred","active":false},{"id":"bblue","active":false},
        {"id":"byellow","active":false},{"id":"borange","active":false},
        {"id":"door","position":[0,30],"components":[{"type":"open2","t1":"#door1","t2":"#door2"}]},
        {"id":"door1","position":[0,31]},{"id":"door2","position":[0,32]},
        {"id":"left","tag":"l","position":[-50,50]},{"id":"right","tag":"r","position":[50,50]})";

// Starts with a comma because it is spliced in after other fields of the zombie. It leaves out
// jumpcounter, so each test appends the count it needs.
const char* cube3Fields = R"(,"kanti":"#kanti","r1":"#r1","r2":"#r2","r3":"#r3","r4":"#r4",
        "g1":"#g1","g2":"#g2","g3":"#g3","g4":"#g4","myopenscript":"#door","blasteffects":"#boom")";
// Also leaves out jumpcounter for the caller to append. The tints have no red entry, while the
// blasts do.
const char* cube4Fields = R"(,"blasteffectsgreen":"#bgreen","blasteffectsred":"#bred","blasteffectsblue":"#bblue",
        "blasteffectsyellow":"#byellow","blasteffectsorange":"#borange",
        "green":[0,1,0,1],"blue":[0,0,1,1],"yellow":[1,1,0,1],"orange":[1,0.5,0,1])";

// Loads a level with one cube of the given type and lets it start. The ASSERT leaves only this
// function when the load fails, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
// well.
void readyCube(TestGame& tg, const std::string& type, const std::string& fields, float moveforce = 10) {
    ASSERT_TRUE(tg.load(zombieLevel({.type = type, .fields = fields, .blast = false, .moveforce = moveforce,
                                     .entities = cubeEntities})));
    // The first test reads a negative rotation straight after this wait, so the cube must already
    // have been rolling by then.
    tg.seconds(1.1);
}

// A stomp, and time for the sequence it starts to count it.
void stomp(TestGame& tg) {
    placeBall(tg, -1.5f, 1);
    // The grounded flag separates the two kinds of contact in these tests: false is a stomp, true
    // is a side hit.
    ballMeetsZombie(tg, /*grounded=*/false);
    // The stomp is counted 0.1 s after contact, so 0.15 s leaves 0.05 s to spare. A shorter wait
    // would let a test read the state from before the stomp.
    tg.seconds(0.15);
}

// The cube behaviour on the zombie, whichever member it is.
CubeZombie& cubeOf(TestGame& tg) {
    rs::Entity& z = at(tg, "zombie");
    // componentAt gives null past the last component, which ends the loop. The cast to the shared
    // base finds any member without naming its type.
    for (int i = 0; rs::Component* c = z.componentAt(i); ++i)
        if (auto* cube = dynamic_cast<CubeZombie*>(c)) return *cube;
    throw std::runtime_error("no cube zombie");
}

// What one stomp that does not kill must leave behind. The force is compared for each entry, while
// an empty scale or tint skips that check.
struct Stomped {
    float moveforce;
    std::optional<float> scale;          // the cube's local scale after this stomp
    std::optional<std::array<float, 3>> tint;  // its sprite's colour after this stomp
};

// One row for each cube type. Keep killAt one above the size of before: the bounce test plays the
// entries of before and then one killing stomp, while the dying-cube test counts its stomps from
// killAt.
struct CubeCase {
    const char* type;
    std::string fields;
    float bounce;
    int killAt;
    int zstate;
    // Stars the cube itself adds at the kill, apart from the single star the manager adds later.
    int extraStars;
    std::vector<Stomped> before;  // after stomps 1 .. killAt-1
};

// The cubes start with a moveforce of 10. For cubezombie1 three stomps raise it to 35, 40 and 45
// while the scale falls to 0.3, 0.2 and 0.15, and the fourth kills. For cubezombie4 the force
// stays at 25 from the third stomp to the fourth.
const CubeCase cubes[] = {
    {"cubezombie1", "", 3550, 4, 2, 0, {{35, 0.3f, {}}, {40, 0.2f, {}}, {45, 0.15f, {}}}},
    {"cubezombie2", R"(,"kanti":"#kanti")", 3900, 4, 1, 0, {{10, 1, {}}, {10, 1, {}}, {10, 1, {}}}},
    {"cubezombie3", std::string(cube3Fields) + R"(,"jumpcounter":3)", 3700, 3, 2, 2, {{21, 1, {}}, {23, 1, {}}}},
    {"cubezombie4", std::string(cube4Fields) + R"(,"jumpcounter":5)", 3700, 5, 2, 2,
     {{21, 1, {{0, 1, 0}}}, {23, 1, {{0, 0, 1}}}, {25, 1, {{1, 1, 0}}}, {25, 1, {{1, 0.5f, 0}}}}},
};

class Cube : public ::testing::TestWithParam<CubeCase> {
protected:
    float moveforce() { return cubeOf(tg).moveforce; }
    TestGame tg;
};

// Plays the stomps in before one at a time, checking the bounce and the new state after each, then
// kills the cube and follows its rewards, collider and removal over time.
TEST_P(Cube, EachStompBouncesAndChangesTheCubeUntilTheCountKillsIt) {
    const CubeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(readyCube(tg, c.type, c.fields));
    EXPECT_LT(at(tg, "zombie").transform().rotation(), 0) << "rolls clockwise going right";
    tg.get<CatControl>("ball")->istouchingground = false;
    for (size_t i = 0; i < c.before.size(); ++i) {
        SCOPED_TRACE("stomp " + std::to_string(i + 1));
        // The steps of stomp() are written out here because the bounce has to be read between the
        // contact and the wait.
        placeBall(tg, -1.5f, 1);
        ballMeetsZombie(tg, false);
        EXPECT_EQ(ballForce(tg), rs::Vec2(0, c.bounce));
        tg.seconds(0.15);
        const Stomped& s = c.before[i];
        EXPECT_FLOAT_EQ(moveforce(), s.moveforce);
        if (s.scale) {
            EXPECT_FLOAT_EQ(at(tg, "zombie").transform().localScale.x, *s.scale);
        }
        if (s.tint) {
            const rs::Color got = tg.get<rs::Sprite>("zombie")->color;
            EXPECT_FLOAT_EQ(got.r, (*s.tint)[0]);
            EXPECT_FLOAT_EQ(got.g, (*s.tint)[1]);
            EXPECT_FLOAT_EQ(got.b, (*s.tint)[2]);
        }
        EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0) << "still alive";
        EXPECT_GT(tg.get<rs::RigidBody>("zombie")->lastStepForce().x, 0) << "rolls on after a stomp";
    }
    // The clip plays for each stomp, not just for the kill, so cubezombie1 has played it three
    // times here.
    EXPECT_EQ(played(tg, "zdie"), int(c.before.size()));

    stomp(tg);
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), c.zstate);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(0, 0)) << "the kill stops it";
    // Read 0.15 s after the last contact, before the manager's star arrives. A cube without extra
    // stars still shows 0 here, so its earlier stomps have earned nothing.
    EXPECT_EQ(tg.store().get("star"), c.extraStars) << "the cube pays at once";
    // Now 0.65 s after the contact, or 0.55 s into the kill: the collider is off but the zombie
    // still exists. For cubezombie3 the stars go from 2 to 3.
    tg.seconds(0.5);
    EXPECT_EQ(tg.store().get("star"), c.extraStars + 1) << "and the manager rewards the stomp once";
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("zombie")->isEnabled());
    // At 1.15 s after the contact the zombie is gone, and the star count must not have moved
    // again.
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
    EXPECT_EQ(tg.store().get("star"), c.extraStars + 1);
}

TEST_P(Cube, ASideHitCostsAHeartAndCountsNoStomp) {
    const CubeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(readyCube(tg, c.type, c.fields));
    // The ball stands to the right of the cube, so the push has a positive x.
    placeBall(tg, 1.5f);
    ballMeetsZombie(tg, /*grounded=*/true);
    EXPECT_EQ(ballForce(tg), rs::Vec2(2700, 2300));
    tg.seconds(0.35);
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_FLOAT_EQ(moveforce(), 10);
    // The counter and the force are both checked, so a side hit can neither bring the kill nearer
    // nor speed the cube up.
    EXPECT_EQ(cubeOf(tg).counter, 0);
}

TEST_P(Cube, StompsOnADyingCubeAreIgnored) {
    const CubeCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(readyCube(tg, c.type, c.fields));
    for (int i = 0; i < c.killAt; ++i) stomp(tg);
    // Both values are taken 0.15 s into the dying, after the cube's own stars but before the
    // manager's, which is why the last check expects exactly one more.
    const int clips = played(tg, "zdie");
    const int stars = tg.store().get("star");
    placeBall(tg, -1.5f, 1);
    ballMeetsZombie(tg, false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0)) << "no second bounce";
    tg.seconds(0.2);
    EXPECT_EQ(played(tg, "zdie"), clips);
    // This matters for cubezombie3, whose fields name the door: an ordinary stomp sets isopen to 1
    // and the kill sets it to 2, so a counted extra stomp would show as 1.
    EXPECT_NE(tg.get<open2>("door")->isopen, 1) << "the door is not sent back";
    tg.seconds(0.3);
    EXPECT_EQ(tg.store().get("star"), stars + 1) << "one reward from the manager, from the kill";
}

// The type alone serves as the test name because each type has one row; names within a suite must
// be unique.
INSTANTIATE_TEST_SUITE_P(Members, Cube, ::testing::ValuesIn(cubes),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(CubeZombie2, ShowsKantiAfterTheFirstStompUntilTheDyingCubeStopsColliding) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(readyCube(tg, "cubezombie2", R"(,"kanti":"#kanti")"));
    EXPECT_FALSE(at(tg, "kanti").activeSelf()) << "hidden on start";
    zombieEnters(tg, "right");
    EXPECT_EQ(zombieAnim(tg).getFloat("aspeed"), 0) << "never writes aspeed";
    stomp(tg);
    EXPECT_TRUE(at(tg, "kanti").activeSelf());
    for (int i = 0; i < 3; ++i) stomp(tg);
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 1);
    tg.seconds(0.3);  // 0.35 s into the kill, counted 0.1 s after the stomp
    EXPECT_TRUE(at(tg, "kanti").activeSelf());
    // Now 0.55 s into the kill, just past the 0.5 s at which the collider goes off.
    tg.seconds(0.2);
    EXPECT_FALSE(at(tg, "kanti").activeSelf());
}

TEST(CubeZombie3, SwapsTheIndicatorsDrivesTheDoorAndClearsThemAtTheKill) {
    TestGame tg;
    // With a count of 2 the first stomp is an ordinary one and the second kills, so both door
    // states appear in one short run.
    ASSERT_NO_FATAL_FAILURE(readyCube(tg, "cubezombie3", std::string(cube3Fields) + R"(,"jumpcounter":2)"));
    stomp(tg);
    EXPECT_FALSE(at(tg, "r1").activeSelf());
    EXPECT_TRUE(at(tg, "g1").activeSelf());
    EXPECT_TRUE(at(tg, "r2").activeSelf());
    EXPECT_EQ(tg.get<open2>("door")->isopen, 1);
    EXPECT_FALSE(at(tg, "boom").activeSelf());

    stomp(tg);
    EXPECT_EQ(tg.get<open2>("door")->isopen, 2);
    EXPECT_TRUE(at(tg, "boom").activeSelf());
    // The kill removes all eight indicators, including r3, r4 and their partners, which a count of
    // 2 never reaches.
    for (const char* id : {"r1", "r2", "r3", "r4", "g1", "g2", "g3", "g4"}) EXPECT_EQ(tg.byId(id), nullptr) << id;
    EXPECT_EQ(tg.store().get("star"), 2);
}

TEST(CubeZombie4, TheKillingStompShowsTheBlastOfItsCount) {
    // The order is not that of the tints: with a count of 5 the second stomp tints the cube blue,
    // yet a kill at 2 shows bred.
    const std::pair<int, const char*> blasts[] = {{1, "bgreen"}, {2, "bred"}, {3, "byellow"}, {4, "bblue"}, {5, "borange"}};
    for (const auto& [count, blast] : blasts) {
        SCOPED_TRACE(blast);
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(
            readyCube(tg, "cubezombie4", std::string(cube4Fields) + R"(,"jumpcounter":)" + std::to_string(count)));
        for (int i = 0; i < count; ++i) stomp(tg);
        // Checks all five blasts, not just the expected one. A kill at 3 must leave bgreen and
        // bred hidden although stomps 1 and 2 came first.
        for (const char* id : {"bgreen", "bred", "byellow", "bblue", "borange"})
            EXPECT_EQ(at(tg, id).activeSelf(), std::string(id) == blast) << id;
    }
}

struct ClampCase {
    const char* type;
    std::string fields;
    const char* field;  // named in the message
    // Stomps needed once the count has been clamped, not the number written in the scene.
    int stompsToKill;
};

class Clamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(Clamp, AnUnreachableCountIsBroughtIntoRangeAndLogged) {
    const ClampCase& c = GetParam();
    TestGame tg;
    // The error is expected, so it is kept off the output; the log still stores it for the checks
    // below.
    tg->log().setQuiet(true);
    ASSERT_NO_FATAL_FAILURE(readyCube(tg, c.type, c.fields));
    // Must be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(tg->log().errors().size(), 1u);
    const std::string& message = tg->log().errors().front();
    EXPECT_NE(message.find(tg->scene().path), std::string::npos) << message;
    EXPECT_NE(message.find("'zombie'"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(c.type) + "." + c.field), std::string::npos) << message;
    // Runs one stomp fewer than the kill needs, so for a value of 1 it does nothing and the cube
    // is checked untouched.
    for (int i = 1; i < c.stompsToKill; ++i) stomp(tg);
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 0);
    stomp(tg);
    EXPECT_NE(zombieAnim(tg).getInteger("zstate"), 0) << "the clamped count kills";
}

// A jumpcounter of 0 or -3 acts as 1, and 6 acts as 5 for cubezombie4. A counter already at the
// kill count is lowered so that one stomp still kills. The index in the name keeps repeated types
// apart.
INSTANTIATE_TEST_SUITE_P(
    Counts, Clamp,
    ::testing::Values(ClampCase{"cubezombie1", R"(,"counter":4)", "counter", 1},
                      ClampCase{"cubezombie2", R"(,"kanti":"#kanti","counter":9)", "counter", 1},
                      ClampCase{"cubezombie3", std::string(cube3Fields) + R"(,"jumpcounter":0)", "jumpcounter", 1},
                      ClampCase{"cubezombie3", std::string(cube3Fields) + R"(,"jumpcounter":-3)", "jumpcounter", 1},
                      ClampCase{"cubezombie3", std::string(cube3Fields) + R"(,"jumpcounter":3,"counter":3)", "counter", 1},
                      ClampCase{"cubezombie4", std::string(cube4Fields) + R"(,"jumpcounter":0)", "jumpcounter", 1},
                      ClampCase{"cubezombie4", std::string(cube4Fields) + R"(,"jumpcounter":6)", "jumpcounter", 5}),
    [](const auto& info) { return std::string(info.param.type) + "_" + std::to_string(info.index); });

}  // namespace

namespace {

// Every cube the game ships can be killed: no scene sets a count its stomps never reach
// (the clamp would say so in the log as the scene starts).
TEST(ShippedCubes, EveryOneCanBeKilled) {
    int cubes = 0;
    for (const auto& file : std::filesystem::directory_iterator(RS_SOURCE_DIR "/assets/scenes")) {
        std::ifstream in(file.path());
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A cheap text search that spares loading scenes which never mention a cube.
        if (text.find("cube") == std::string::npos) continue;
        SCOPED_TRACE(file.path().filename().string());
        TestGame tg;
        tg->log().setQuiet(true);
        std::string error;
        ASSERT_TRUE(tg.loadFile(file.path().string(), &error)) << error;
        // Gives the components time to start, which is when the clamp would log.
        tg.frames(2);
        for (const auto& e : tg->scene().entities())
            for (int i = 0; rs::Component* c = e->componentAt(i); ++i) cubes += dynamic_cast<CubeZombie*>(c) != nullptr;
        // Looks only for the clamp's own wording, so other errors a scene logs do not fail this
        // test.
        for (const std::string& message : tg->log().errors())
            EXPECT_EQ(message.find("which no stomp count reaches"), std::string::npos) << message;
    }
    RecordProperty("cubes", cubes);
}

}  // namespace
