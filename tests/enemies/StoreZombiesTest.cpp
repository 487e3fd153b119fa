// The store-reading zombies: the keys each reads and what it decides from them,
// the kill of each member, and the fallbacks (a removed scene ball, hearts run
// out, two counts in one step, a second contact while dying).

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bosses/GlidingFollowers.h"
#include "bosses/MinionWokenBoss.h"
#include "enemies/StoreZombies.h"
#include "enemies/ZombieScene.h"
#include "platform/core/Reflect.h"
#include "play/GameManger.h"

using namespace zombietest;

namespace {

// Stands in for the boss a minion serves; all the minion touches is `stopit`.
class testboss final : public MinionWokenBoss {
public:
    // Naming the field here is what lets the level give the boss a value for stopit.
    void reflect(rs::Reflect& r) override { RS_FIELDS(r, stopit); }
};

// Handed to TestGame when it is built, so the type is known before a level with a testboss in it
// is loaded.
void registerBoss(rs::Registry& r) { r.add<testboss>("testboss"); }

// The level manager with its hearts, a ball, the zombie and what its kill touches.
std::string storeLevel(const std::string& type, const std::string& fields, float moveforce = 0) {
    // The extra fields are pasted right after moveforce and so must start with a comma. Bodies
    // have no gravity and stand apart, so contacts come from the tests and not from falling. The
    // closing brackets at the very end are where another test inserts a second zombie.
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level61","h1":"#h1","h2":"#h2","h3":"#h3"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"},
        {"id":"ball","tag":"p","position":[-3,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},{"type":"Animator"}]},
        {"id":"ball2","tag":"p","active":false,"position":[-6,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5}]},
        {"id":"zombie","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"AudioSource"},
            {"type":")" + type + R"(","orgzom":"#zombie","moveforce":)" + std::to_string(moveforce) + fields + R"(}]},
        {"id":"bjoin","position":[20,20]},
        {"id":"t1","position":[30,20]},{"id":"t2","position":[31,20]},{"id":"t3","position":[32,20]},
        {"id":"boss","position":[40,20],"components":[{"type":"testboss","stopit":0}]},
        {"id":"ghost","position":[50,20],"components":[{"type":"fallowplayer","step":0.05}]},
        {"id":"ghost1","position":[51,20],"components":[{"type":"fallowplayer1","step":0.05}]},
        {"id":"ghost2","position":[52,20],"components":[{"type":"fallowplayer2","step":0.05}]},
        {"id":"left","tag":"l","position":[-50,50]},{"id":"right","tag":"r","position":[50,50]}]})";
}

// Each member with what its scene gives it, the wait before it knows the ball and its kill.
struct Member {
    const char* type;
    const char* fields;
    double knowsBallAfter;  // contacts before this are ignored
    float bounce;           // upward force of a stomp on the ball
    const char* deathParam;
    double goneAfter;       // the stomp to the zombie's removal
    // Chooses the branch in expectKillLeft. For the three followers it is also the id of the
    // entity to look up.
    const char* killFact;   // what the kill leaves, checked by `killLeft`
};
// GoogleTest finds this by its name and signature and uses it to show the parameter in messages.
// Otherwise it would print the struct's raw bytes.
void PrintTo(const Member& m, std::ostream* os) { *os << m.type; }

// The last row has no wait because its fields name the ball through playerbody. Its removal after
// 0.6 s is the mydealy given in the same row.
const Member members[] = {
    {"zombiscript", R"(,"bjoin":"#bjoin")", 1.0, 3500, "state", 0.8, "bjoin"},
    {"fallowbomby", R"(,"myfallow":"#ghost")", 2.0, 3550, "nstate", 0.7, "ghost"},
    {"fallowbomby1", R"(,"myfallow":"#ghost1")", 2.0, 3550, "nstate", 0.7, "ghost1"},
    {"fallowbomby2", R"(,"myfallow":"#ghost2")", 2.0, 3550, "nstate", 0.7, "ghost2"},
    {"zombiscriptforboss3", R"(,"myboss3":"#boss","playerbody":"#ball","mydealy":0.6,"myclip":"zdie")", 0, 3550,
     "zstate", 0.6, "boss"},
};

// Hands the zombie the contact directly, without moving anything, so its effect on the ball can be
// read before a physics step.
void meets(TestGame& tg, const char* ball = "ball") {
    at(tg, "zombie").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, ball));
}

// The spawned copy of "zvoice" (copies take a numbered id).
bool voiceStands(TestGame& tg) {
    for (const auto& e : tg->scene().entities())
        if (e->id().rfind("zvoice", 0) == 0 && e->usable()) return true;
    return false;
}

rs::RigidBody& body(TestGame& tg, const char* id) { return *tg.get<rs::RigidBody>(id); }

// What the member's kill has done by the time `at` seconds have passed since the stomp.
void expectKillLeft(TestGame& tg, const Member& m, double at) {
    // Split by kind of kill, and each check holds for early and late times alike, since the
    // expected value itself is worked out from `at`.
    const std::string fact = m.killFact;
    if (fact == "bjoin") {
        EXPECT_EQ(tg.byId("bjoin") == nullptr, at >= 0.3) << "bjoin goes 0.3 s into the kill, at " << at;
        EXPECT_EQ(voiceStands(tg), at < 0.8) << "the voice stays until the zombie goes, at " << at;
    } else if (fact == "boss") {
        EXPECT_EQ(tg.get<testboss>("boss")->stopit, at >= m.goneAfter ? 1 : 0) << at;
        // The fixture starts the count at 4, so 5 means exactly one death was counted, and not
        // before the zombie's removal.
        EXPECT_EQ(tg.store().get("mylagcounter"), at >= m.goneAfter ? 5 : 4) << at;
    } else {
        // Looked up by the common base GlidingFollower, so one line serves the three follower
        // types.
        EXPECT_EQ(tg.get<GlidingFollower>(m.killFact)->isfallow, at >= m.goneAfter ? 1 : 0) << at;
        EXPECT_EQ(voiceStands(tg), at < m.goneAfter) << at;
    }
}

class StoreMember : public ::testing::TestWithParam<Member> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tg.load(storeLevel(GetParam().type, GetParam().fields, 6), &error)) << error;
        // Starting values other than zero tell adding one from writing a fixed 1: the kill must
        // make these 5 and 3.
        tg.store().set("mylagcounter", 4);
        tg.store().set("star", 2);
    }
    TestGame tg{registerBoss};
};

TEST_P(StoreMember, WithIsgroundUnsetAnyContactIsAStompThatScoresAStarAndKills) {
    const Member& m = GetParam();
    if (m.knowsBallAfter > 0) {
        // Stops 0.1 s before the ball is known, and the later wait ends 0.1 s after it. The early
        // contact must leave no trace, or the star count after the real stomp would be wrong.
        tg.seconds(m.knowsBallAfter - 0.1);
        meets(tg);
        EXPECT_EQ(body(tg, "ball").pendingForce(), rs::Vec2(0, 0)) << "the ball is not known yet";
        EXPECT_EQ(tg.store().get("star"), 2);
        tg.seconds(0.2);
    } else {
        tg.frames(1);  // the minion uses the scene's ball from its start on
    }
    meets(tg);
    EXPECT_EQ(body(tg, "ball").pendingForce(), rs::Vec2(0, m.bounce));
    EXPECT_EQ(tg.store().get("star"), 3);
    EXPECT_EQ(tg.get<rs::Animator>("zombie")->getInteger(m.deathParam), 1);

    double t = 0;
    // Times since the stomp, in rising order, since the loop advances by the difference. With
    // goneAfter 0.7 they are 0.1, 0.35, 0.65 and 0.75, so the removal is caught within a tenth of
    // a second.
    for (double next : {0.1, 0.35, m.goneAfter - 0.05, m.goneAfter + 0.05}) {
        tg.seconds(next - t);
        t = next;
        expectKillLeft(tg, m, t);
        EXPECT_EQ(tg.byId("zombie") == nullptr, t >= m.goneAfter) << t;
    }
    EXPECT_EQ(tg.store().get("life1"), 3) << "a stomp costs nothing";
}

// A kill begins once: no second star, no second count, one removal.
TEST_P(StoreMember, ASecondContactWhileItDiesIsIgnored) {
    tg.seconds(GetParam().knowsBallAfter + 0.05);
    meets(tg);
    // Lets the physics take the first bounce, while the quickest member still has half a second to
    // go. Any force seen after the second contact would then be new.
    tg.seconds(0.1);
    meets(tg);
    EXPECT_EQ(body(tg, "ball").pendingForce(), rs::Vec2(0, 0));
    tg.seconds(1.0);
    EXPECT_EQ(tg.store().get("star"), 3);
    if (std::string(GetParam().killFact) == "boss") {
        EXPECT_EQ(tg.store().get("mylagcounter"), 5);
    }
}

// "isground" 1 turns contacts into side hits: "leftforce" and "rightforce" each throw the
// ball their way and take a heart; the hearts shown follow; none left ends the attempt.
TEST_P(StoreMember, WithIsgroundOneTheSideKeysTakeHeartsAndPush) {
    // The side keys and hearts before one contact, with the push, the hearts and the end of the
    // attempt that should follow.
    struct Case {
        int left, right, lifeBefore;
        rs::Vec2 push;
        int lifeAfter;
        bool dies;
    };
    // With both sides set the pushes add up: -2700 + 2700 = 0 across and 2300 + 2300 = 4600
    // upwards, and two hearts go, from 3 to 1. Starting with 2 hearts leaves 0, and the end of the
    // attempt then takes one more, giving -1.
    const Case cases[] = {
        {1, 0, 3, {-2700, 2300}, 2, false}, {0, 1, 3, {2700, 2300}, 2, false}, {1, 1, 3, {0, 4600}, 1, false},
        {0, 0, 3, {0, 0}, 3, false},        {1, 0, 1, {-2700, 2300}, -1, true},  // Die takes one more
        {1, 1, 2, {0, 4600}, -1, true},
    };
    for (const Case& c : cases) {
        TestGame run{registerBoss};
        ASSERT_TRUE(run.load(storeLevel(GetParam().type, GetParam().fields)));
        // The keys are written once the level is running, so that nothing done at its start comes
        // after them.
        run.seconds(0.1);
        run.store().set("isground", 1);
        run.store().set("leftforce", c.left);
        run.store().set("rightforce", c.right);
        run.store().set("life1", c.lifeBefore);
        run.seconds(GetParam().knowsBallAfter + 0.05);
        const std::string label = "left " + std::to_string(c.left) + " right " + std::to_string(c.right) +
                                  " hearts " + std::to_string(c.lifeBefore);
        meets(run);
        EXPECT_EQ(body(run, "ball").pendingForce(), c.push) << label;
        EXPECT_EQ(run.store().get("life1"), c.lifeAfter) << label;
        EXPECT_EQ(run.get<GameManger>("gm")->myfristtime, c.dies) << label;
        // A heart is shown while the count is at least its number, so with 2 left h3 is hidden and
        // h2 stays.
        EXPECT_EQ(run.byId("h3")->activeSelf(), c.lifeAfter >= 3) << label;
        EXPECT_EQ(run.byId("h2")->activeSelf(), c.lifeAfter >= 2) << label;
        EXPECT_EQ(run.store().get("star"), 0) << label;
        run.seconds(1.0);
        EXPECT_NE(run.byId("zombie"), nullptr) << label << ": a side hit leaves it rolling";
    }
}

TEST_P(StoreMember, RollsBetweenTheMarkersAndStandsWhilePaused) {
    // Two frames are far less than the wait for the ball, so for members that have one the rolling
    // and turning here come before contacts count.
    tg.frames(2, 0.02);
    for (const char* marker : {"right", "left"}) {
        at(tg, "zombie").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, marker));
        // One frame passes before measuring, so a step begun in the old direction does not enter
        // the ten that are counted.
        tg.frames(1, 0.02);
        const float before = at(tg, "zombie").transform().rotation();
        tg.frames(10, 0.02);
        const float sign = std::string(marker) == "left" ? 1.f : -1.f;
        EXPECT_EQ(body(tg, "zombie").lastStepForce(), rs::Vec2(6 * sign, 0)) << marker;
        // Ten steps of 0.9 degrees, negative when the force points right.
        EXPECT_NEAR(at(tg, "zombie").transform().rotation() - before, -9.0f * sign, 1e-3) << marker;
    }
    tg->setTimeScale(0);
    const float still = at(tg, "zombie").transform().rotation();
    tg.frames(10, 0.02);
    EXPECT_EQ(at(tg, "zombie").transform().rotation(), still);
}

INSTANTIATE_TEST_SUITE_P(Members, StoreMember, ::testing::ValuesIn(members),
                         [](const auto& info) { return std::string(info.param.type); });

// ---- the zombiscript stomp ----------------------------------------------------------------

TEST(Zombiscript, AStompedZombieSpinsInPlaceUntilItGoes) {
    TestGame tg{registerBoss};
    ASSERT_TRUE(tg.load(storeLevel("zombiscript", R"(,"bjoin":"#bjoin")", 6)));
    tg.seconds(1.05, 0.02);
    meets(tg);
    // Gets past the last step that still carries a drive. After it the force is zero but the
    // turning goes on: 5 x 0.9 = 4.5 degrees.
    tg.frames(2, 0.02);
    const float before = at(tg, "zombie").transform().rotation();
    tg.frames(5, 0.02);
    EXPECT_EQ(body(tg, "zombie").lastStepForce(), rs::Vec2(0, 0));
    EXPECT_NEAR(at(tg, "zombie").transform().rotation() - before, -4.5f, 1e-3);
}

// ---- the boss minion ------------------------------------------------------------------------

// The scene names one of six characters; the level manager removes five of them.
TEST(BossMinion, WithItsSceneBallGoneTheTouchingBallTakesTheBounce) {
    TestGame tg{registerBoss};
    ASSERT_TRUE(tg.load(storeLevel("zombiscriptforboss3", R"(,"myboss3":"#boss","playerbody":"#ball")")));
    // The minion starts with its named ball still present and only then loses it, so the link is
    // one that went dead and not one that was missing from the beginning.
    tg.frames(1);
    tg->destroy(tg.byId("ball"));
    tg.byId("ball2")->setActive(true);
    tg.frames(1);
    meets(tg, "ball2");
    // The bounce must go to the ball in the contact, as the one named in playerbody no longer
    // exists.
    EXPECT_EQ(body(tg, "ball2").pendingForce(), rs::Vec2(0, 3550));
    tg.seconds(1.05);
    EXPECT_EQ(tg.get<testboss>("boss")->stopit, 1);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

// Each death counts on the key as it stands, not on a copy of the last step.
TEST(BossMinion, TwoDeathsInOneStepCountTwice) {
    TestGame tg{registerBoss};
    const std::string second = R"(,
        {"id":"zombie2","position":[5,0],"components":[{"type":"RigidBody","gravityScale":0},
            {"type":"zombiscriptforboss3","orgzom":"#zombie2","myboss3":"#boss","playerbody":"#ball"}]}]})";
    std::string level = storeLevel("zombiscriptforboss3", R"(,"myboss3":"#boss","playerbody":"#ball")");
    // The last "]}" closes the entity list and the level. It is replaced by a comma, the second
    // zombie and the same two brackets, so this relies on storeLevel ending that way.
    level.replace(level.rfind("]}"), 2, second);
    ASSERT_TRUE(tg.load(level));
    tg.store().set("mylagcounter", 1);
    tg.frames(2);
    meets(tg);
    // No frame runs between the two contacts, so both deaths fall due together. If each added one
    // to an older copy of the count, the result would be 2 and not 1 + 2 = 3.
    at(tg, "zombie2").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "ball"));
    tg.seconds(1.05);
    EXPECT_EQ(tg.store().get("mylagcounter"), 3);
    EXPECT_EQ(tg.store().get("star"), 2);
}

// ---- the zombie head ------------------------------------------------------------------------

std::string headLevel(const std::string& extra = "") {
    // Leaves moveforce at its default of 0, so the head's drive comes from customforce alone.
    return storeLevel("zomhead", R"(,"t1":"#t1","t2":"#t2","t3":"#t3","customforce":0.5,"mystoprotation":2)" + extra);
}

TEST(ZomHead, ClearsTheBombCountAndRollsAtItsForceWhileTheBallHasHearts) {
    TestGame tg{registerBoss};
    // Set before the load, so that the 0 found later must come from the head's start.
    tg.store().set("bombcounter1", 9);
    ASSERT_TRUE(tg.load(headLevel()));
    tg.frames(3, 0.02);
    EXPECT_EQ(tg.store().get("bombcounter1"), 0);
    EXPECT_EQ(tg.store().get("life1"), 3);
    const float before = at(tg, "zombie").transform().rotation();
    tg.frames(10, 0.02);
    // 35 x 0.5 = 17.5 to the right. The turning is scaled by the other field: 0.9 x 2 = 1.8
    // degrees a step, or 18 over ten steps.
    EXPECT_EQ(body(tg, "zombie").lastStepForce(), rs::Vec2(17.5f, 0)) << "35 x customforce";
    EXPECT_NEAR(at(tg, "zombie").transform().rotation() - before, -18.0f, 1e-3) << "0.9 x mystoprotation a step";

    tg.store().set("life1", 0);
    // Gives the head time to notice the empty heart count before its rotation is taken as the
    // resting value.
    tg.frames(3, 0.02);
    const float stopped = at(tg, "zombie").transform().rotation();
    tg.frames(5, 0.02);
    EXPECT_EQ(body(tg, "zombie").lastStepForce(), rs::Vec2(0, 0)) << "out of hearts: it stops";
    EXPECT_EQ(at(tg, "zombie").transform().rotation(), stopped);
}

// Vulnerable once either count is above 5 and the contact is from above ("isground" 0).
TEST(ZomHead, OnlyDiesOnceABossOrBombCountHasPassedFive) {
    struct Case {
        int lag, bombs, isground;
        bool dies;
    };
    // The first row has both counts at exactly 5, which is not enough. The next two pass the limit
    // with one count each, and the last passes with both but is held back by isground.
    for (Case c : {Case{5, 5, 0, false}, Case{6, 0, 0, true}, Case{0, 6, 0, true}, Case{7, 7, 1, false}}) {
        TestGame tg{registerBoss};
        ASSERT_TRUE(tg.load(headLevel()));
        // The head clears bombcounter1 when it starts, so the counts must be written after this
        // frame.
        tg.frames(1);
        tg.store().set("mylagcounter", c.lag);
        tg.store().set("bombcounter1", c.bombs);
        tg.store().set("isground", c.isground);
        tg.frames(2, 0.02);
        const std::string label =
            "lag " + std::to_string(c.lag) + " bombs " + std::to_string(c.bombs) + " isground " +
            std::to_string(c.isground);
        meets(tg);
        meets(tg);  // a second touch while it dies counts nothing more
        EXPECT_EQ(body(tg, "ball").pendingForce(), rs::Vec2(0, 0)) << label << ": the head never bounces the ball";
        EXPECT_EQ(tg.store().get("star"), c.dies ? 1 : 0) << label;
        EXPECT_EQ(tg.get<rs::Animator>("zombie")->getInteger("bl1"), c.dies ? 1 : 0) << label;
        EXPECT_EQ(tg.store().get("life1"), 3) << label;
        // Together with the 0.2 s below this places the removal between 1.9 and 2.1 s after the
        // contact.
        tg.seconds(1.9);
        EXPECT_NE(tg.byId("zombie"), nullptr) << label;
        tg.seconds(0.2);
        EXPECT_EQ(tg.byId("zombie") == nullptr, c.dies) << label;
        for (const char* t : {"t1", "t2", "t3"}) EXPECT_EQ(tg.byId(t) == nullptr, c.dies) << label << " " << t;
        // The count is set to 7 and not raised by one: the row that starts at 0 ends at 7 as well.
        // A head that survives leaves it alone.
        EXPECT_EQ(tg.store().get("mylagcounter"), c.dies ? 7 : c.lag) << label;
    }
}

TEST(ZomHead, AKilledHeadStopsForGood) {
    TestGame tg{registerBoss};
    ASSERT_TRUE(tg.load(headLevel()));
    tg.frames(1, 0.02);
    tg.store().set("bombcounter1", 6);
    // Lets a step pass with the new count in place before the contact is delivered.
    tg.frames(1, 0.02);
    meets(tg);
    tg.frames(2, 0.02);
    const float still = at(tg, "zombie").transform().rotation();
    tg.frames(10, 0.02);
    EXPECT_EQ(body(tg, "zombie").lastStepForce(), rs::Vec2(0, 0));
    EXPECT_EQ(at(tg, "zombie").transform().rotation(), still);
}

// ---- scene checks -----------------------------------------------------------------------------

TEST(StoreZombies, AFollowerOfAnotherKindIsNamedAndStillSetLoose) {
    TestGame tg{registerBoss};
    // Turned on before the load, so that a message given while the level is being read is recorded
    // as well.
    tg->trace().setRecording(true);
    ASSERT_TRUE(tg.load(storeLevel("fallowbomby1", R"(,"myfallow":"#ghost")")));
    tg.seconds(2.05);
    EXPECT_EQ(tracedCount(tg, "fixture.json: entity 'zombie': fallowbomby1.myfallow: 'ghost' is a fallowplayer, "
                              "not a fallowplayer1"),
              1);
    // The mismatch is only reported. The link is still used, and 0.75 s after the stomp, just past
    // the 0.7 s to the removal, the follower has been set loose.
    meets(tg);
    tg.seconds(0.75);
    EXPECT_EQ(tg.get<GlidingFollower>("ghost")->isfallow, 1);
}

// The refused fields are real ones of other members, or of another group, so this shows that
// fields do not leak between types that share code or a level.
TEST(StoreZombies, EachMemberShowsTheSceneOnlyItsOwnFields) {
    struct Field {
        const char* type;
        const char* field;
        bool known;
    };
    // The last row is the counterpart: mylagcounter is a field zomhead does have, so the level
    // must load. Without it, a loader that refused everything would pass.
    for (Field f : {Field{"zombiscript", R"(,"myfallow":"#ghost")", false},
                    Field{"fallowbomby", R"(,"bjoin":"#bjoin")", false},
                    Field{"zombiscriptforboss3", R"(,"myfallow":"#ghost")", false},
                    Field{"zomhead", R"(,"playerbody":"#ball")", false},
                    Field{"zomhead", R"(,"mylagcounter":3)", true}}) {
        TestGame tg{registerBoss};
        std::string error;
        EXPECT_EQ(tg.load(storeLevel(f.type, f.field), &error), f.known) << f.type << f.field;
        if (!f.known) {
            EXPECT_NE(error.find("zombie"), std::string::npos) << error;
        }
    }
}

}  // namespace
