// The rolling boss and its controller: the markers at open and closed ends, one bomb
// per halt, the phase cycle, hits and their icons, the victory, the ball's contacts,
// and, in a real arena, the whole fight with the restart of the halted boss by the
// marker laid over it.

#include <gtest/gtest.h>

#include "bosses/RollingBoss.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The boss weightless in the air (contacts are delivered by hand), its controller, its
// icons, the markers far away, a bomb prototype and the two drop points.
std::string fightLevel(const std::string& extra = "") {
    // Builds the twelve icon references for the boss component. For k = 1 the piece reads
    // ,"r1":"#r1","h1":"#h1", and it starts with a comma because it is appended after the last
    // blast field.
    std::string icons;
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        icons += R"(,"r)" + n + R"(":"#r)" + n + R"(","h)" + n + R"(":"#h)" + n + R"(")";
    }
    // The same twelve names again, this time as the entities that those references point to. A
    // reference and its entity must keep the same number, or the icon checks would look at the
    // wrong one.
    std::string iconEntities;
    for (int k = 1; k <= 6; ++k) iconEntities += R"(,{"id":"r)" + std::to_string(k) + R"("},{"id":"h)" + std::to_string(k) + R"("})";
    // The markers stand at y 50 and the blast at y 80, out of reach of a boss that rolls along y 0
    // without gravity, so a marker or a blast acts only when a test delivers its contact. Text
    // passed as extra lands inside the entity array behind other entries and has to begin with a
    // comma.
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"level15","h1":"#hh1","h2":"#hh2","h3":"#hh3","push":"push"}]},
        {"id":"hh1"},{"id":"hh2"},{"id":"hh3"},
        {"id":"ball","tag":"p","position":[-20,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]},
        {"id":"boss","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0,"linearDrag":3},
            {"type":"PolygonCollider","points":[[-1,-1],[1,-1],[1,1],[-1,1]]},
            {"type":"Animator"},{"type":"AudioSource"},
            {"type":"level1bossnew","mydes":"bossbump","hitsound":"bosshit","moveforce":12,"orgzom":"#boss",
             "bossmanger1":"#manager/BossManger","bossm":"#manager","fristend":"#gate","hitflash":"#flash",
             "blasteffect1":"#b1","blasteffect2":"#b2","blasteffect3":"#b3")" +
           icons + R"(}],
         "children":[{"id":"flash","active":false},{"id":"b1","active":false},{"id":"b2","active":false},{"id":"b3","active":false}]},
        {"id":"manager","components":[{"type":"BossManger","bossl1":"#boss/level1bossnew","bomb":"#bombproto",
            "t1":"#dropright","t2":"#dropleft","ro":"#ro","lo":"#lo"}]},
        {"id":"ro","active":false},{"id":"lo","active":false},
        {"id":"gate"},
        {"id":"dropright","position":[30,40]},{"id":"dropleft","position":[-30,40]},
        {"id":"bombproto","tag":"bomb"},
        {"id":"mark-l","tag":"l","position":[-50,50]},{"id":"mark-r","tag":"r","position":[50,50]},
        {"id":"mark-lb","tag":"lb","position":[-60,50]},{"id":"mark-rb","tag":"rb","position":[60,50]},
        {"id":"blast","tag":"wtag","position":[0,80]})" +
           iconEntities + extra + "]}";
}

// Throws on an unknown id, so a mistyped name fails the test with a message instead of
// dereferencing null. Checks that something has been removed must therefore use byId, which gives
// null.
rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

// Dereferences without a check, as does manager below, so neither may be used once the victory has
// removed its entity.
level1bossnew& boss(TestGame& tg) { return *tg.get<level1bossnew>("boss"); }
BossManger& manager(TestGame& tg) { return *tg.get<BossManger>("manager"); }

// Hands the boss the trigger entry directly, with no physics step and no overlap. What the handler
// changed can be read at once, before a frame lets the controller react to it.
void bossEnters(TestGame& tg, const std::string& id) {
    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, id));
}

// The prototype carries the same tag as its copies, so it is left out by id. Zero means that
// nothing has been dropped yet.
int bombs(TestGame& tg) {
    int n = 0;
    for (const auto& e : tg->scene().entities()) n += e->tag() == "bomb" && e->id() != "bombproto";
    return n;
}

// Counts over the whole run and never resets, so the expected numbers in a test are running
// totals.
int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

// Goes past the first second, in which the boss does not react to the ball yet. Call it inside
// ASSERT_NO_FATAL_FAILURE: a failed ASSERT in here returns only from this helper, not from the
// test.
void ready(TestGame& tg) {
    ASSERT_TRUE(tg.load(fightLevel()));
    tg.seconds(1.1);
}

// One marker met with given ends. leftOpen and rightOpen go into the boss's lm and rm, and outcome
// selects which block of checks runs.
struct MarkerCase {
    const char* name;
    bool leftOpen, rightOpen;
    const char* marker;
    enum { Halt, RollRight, RollLeft, Ignore } outcome;
};

class Markers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Markers, HaltAtAClosedEndTurnAtAnOpenOneAndIgnoreTheRest) {
    const MarkerCase c = GetParam();
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    level1bossnew& b = boss(tg);
    // The flags are set by hand rather than waiting for the controller. At 1.1 s it is still in
    // its first phase, which lasts 17 s, and does not overwrite them.
    b.lm = c.leftOpen;
    b.rm = c.rightOpen;
    // Rolling left at 12 before the marker, so each outcome changes something.
    b.mr = false;
    b.ml = true;
    b.moveforce = 12;
    tg.get<rs::Animator>("boss")->setFloat("aspeed", 1);

    bossEnters(tg, c.marker);

    rs::Animator& anim = *tg.get<rs::Animator>("boss");
    switch (c.outcome) {
        case MarkerCase::Halt: {
            // Only the l and r markers appear with the Halt outcome, so anything other than mark-l
            // is the right end.
            const bool left = std::string(c.marker) == "mark-l";
            EXPECT_FALSE(b.mr);
            EXPECT_FALSE(b.ml);
            EXPECT_EQ(b.moveforce, 0);
            EXPECT_EQ(anim.getFloat("aspeed"), 0);
            EXPECT_FALSE(anim.isEnabled()) << "the animation freezes";
            EXPECT_EQ(b.isleft, left);
            EXPECT_EQ(b.isright, !left);
            // The halt asks the controller for a drop through this flag. It is still set here only
            // because no frame has run since the contact; the controller's next update clears it.
            EXPECT_TRUE(manager(tg).thistime);
            break;
        }
        case MarkerCase::RollRight:
        case MarkerCase::RollLeft: {
            const bool right = c.outcome == MarkerCase::RollRight;
            EXPECT_EQ(b.mr, right);
            EXPECT_EQ(b.ml, !right);
            // In the RollLeft case ml and aspeed held these values before the contact, so the
            // change from 12 to 30 is what proves that the marker was taken.
            EXPECT_EQ(b.moveforce, 30);
            EXPECT_EQ(anim.getFloat("aspeed"), right ? -1 : 1);
            EXPECT_TRUE(anim.isEnabled());
            EXPECT_FALSE(manager(tg).thistime);
            break;
        }
        // The starting values must survive, including the force of 12, and no drop may be asked
        // for.
        case MarkerCase::Ignore:
            EXPECT_TRUE(b.ml);
            EXPECT_EQ(b.moveforce, 12);
            EXPECT_EQ(anim.getFloat("aspeed"), 1);
            EXPECT_FALSE(manager(tg).thistime);
            break;
    }
}

// Each end is judged by its own flag: LeftClosedIgnoresLb leaves the right end open and mark-lb
// still does nothing. At one end the two markers take turns, l or r acting while it is closed and
// lb or rb while it is open.
INSTANTIATE_TEST_SUITE_P(
    Boss, Markers,
    ::testing::Values(MarkerCase{"LeftClosedHalts", false, false, "mark-l", MarkerCase::Halt},
                      MarkerCase{"RightClosedHalts", false, false, "mark-r", MarkerCase::Halt},
                      MarkerCase{"LeftOpenPassesL", true, false, "mark-l", MarkerCase::Ignore},
                      MarkerCase{"RightOpenPassesR", false, true, "mark-r", MarkerCase::Ignore},
                      MarkerCase{"LeftOpenTurnsAtLb", true, false, "mark-lb", MarkerCase::RollRight},
                      MarkerCase{"RightOpenTurnsAtRb", false, true, "mark-rb", MarkerCase::RollLeft},
                      MarkerCase{"LeftClosedIgnoresLb", false, true, "mark-lb", MarkerCase::Ignore},
                      MarkerCase{"RightClosedIgnoresRb", true, false, "mark-rb", MarkerCase::Ignore}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Boss, RollsRightFromTheStartAndTurnsAsItRolls) {
    TestGame tg;
    // A count left over from an earlier attempt. Without it the zero below would also hold if the
    // start never wrote the key.
    tg.store().set("counterboss1", 4);
    ASSERT_TRUE(tg.load(fightLevel()));
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.store().get("counterboss1"), 0) << "a new attempt starts the count again";
    EXPECT_TRUE(boss(tg).mr);
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getFloat("aspeed"), -1);
    // Read after the first frame, so the difference covers exactly one step of 0.02 s. Rolling
    // right turns clockwise, hence the negative 0.9 degrees.
    const float before = at(tg, "boss").transform().localRotation;
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(12, 0));
    EXPECT_NEAR(at(tg, "boss").transform().localRotation - before, -0.9f, 1e-4);
}

TEST(Boss, EachHaltDropsOneBombASecondLaterAtItsEnd) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    bossEnters(tg, "mark-r");
    // One frame is enough for the controller to take the request and clear the flag, which is what
    // keeps a long halt from dropping a second bomb.
    tg.frames(1, 0.02);
    EXPECT_FALSE(manager(tg).thistime) << "the drop is taken at once";
    // Together with the frame above this is 0.97 s after the halt, just short of the drop. The
    // next 0.1 s brings it to 1.07 s.
    tg.seconds(0.95);
    EXPECT_EQ(bombs(tg), 0);
    tg.seconds(0.1);
    ASSERT_EQ(bombs(tg), 1);
    tg.seconds(5);
    EXPECT_EQ(bombs(tg), 1) << "however long it stays halted";
    for (const auto& e : tg->scene().entities())
        if (e->tag() == "bomb" && e->id() != "bombproto") {
            EXPECT_EQ(e->transform().position(), rs::Vec3(30, 40, 0)) << "t1, after a halt at the right";
        }

    // About 7.2 s have passed, so both ends are still closed and the l marker halts the boss
    // again. A fresh halt makes a new request, even for a boss that was already standing.
    bossEnters(tg, "mark-l");
    tg.seconds(1.1);
    EXPECT_EQ(bombs(tg), 2);
    bool left = false;
    // The first bomb still exists at x 30, so the loop looks for one at the left drop point
    // instead of checking them all.
    for (const auto& e : tg->scene().entities()) left |= e->tag() == "bomb" && e->transform().position().x == -30;
    EXPECT_TRUE(left) << "t2, after a halt at the left";
}

TEST(Boss, TheControllerOpensTheRightThenTheLeftEndInTurnsOf17Seconds) {
    TestGame tg;
    ASSERT_TRUE(tg.load(fightLevel()));
    // until is a moment 0.1 s before a switch, and the flags are what must hold up to then. The
    // switches come at 17, 34, 51 and 68 s.
    struct Phase {
        double until;
        bool rightOpen;
        bool leftOpen;
    } phases[] = {{16.9, false, false}, {33.9, true, false}, {50.9, false, true}, {67.9, true, false}};
    double now = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.until);
        // Waits only for the rest of the phase. In the second round that is 33.9 - 17.1 = 16.8 s,
        // because the round before ended 0.1 s after its switch.
        tg.seconds(p.until - now);
        now = p.until;
        EXPECT_EQ(boss(tg).rm, p.rightOpen);
        EXPECT_EQ(boss(tg).lm, p.leftOpen);
        EXPECT_EQ(at(tg, "ro").activeSelf(), p.rightOpen);
        EXPECT_EQ(at(tg, "lo").activeSelf(), p.leftOpen);
        tg.seconds(0.2);
        now += 0.2;
        // The right end changes at every switch, so its opposite is right after each phase. The
        // left end does not follow that pattern: it stays closed through the first switch.
        EXPECT_EQ(boss(tg).rm, !p.rightOpen) << "the switch at the phase's end";
    }
}

TEST(Boss, SixHitsTakeTheIconsInPairsThenTheVictoryAwardsTheLevelAndRemovesTheBoss) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    // Set after loading, so that the award can be seen to add to the stored stars rather than
    // replace them.
    tg.store().set("star", 2);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        bossEnters(tg, "blast");
        // A blast that keeps overlapping the boss sends stays after its enter. They must not
        // count, or one bomb would take several icons.
        at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerStay, at(tg, "blast"));
        EXPECT_EQ(tg.store().get("counterboss1"), k) << "one enter, one hit";
        for (int j = 1; j <= 6; ++j) {
            // After hit k the pairs 1 to k are hidden. With k = 2 that is r1, h1, r2 and h2, while
            // 3 to 6 still show.
            EXPECT_EQ(at(tg, "r" + std::to_string(j)).activeSelf(), j > k);
            EXPECT_EQ(at(tg, "h" + std::to_string(j)).activeSelf(), j > k);
        }
        EXPECT_EQ(played(tg, "bosshit"), k);
        EXPECT_TRUE(at(tg, "flash").activeSelf()) << "the hit flashes";
        // No time passes after the sixth hit, because the victory's steps are timed from it below.
        if (k < 6) {
            tg.seconds(0.2);
            EXPECT_FALSE(at(tg, "flash").activeSelf());
            EXPECT_NE(tg.byId("manager"), nullptr);
        }
    }
    // The removals take effect by the next frame, so they cannot be checked straight after the
    // hit.
    tg.frames(1);
    EXPECT_EQ(tg.byId("manager"), nullptr) << "the drops and phases end";
    EXPECT_EQ(tg.byId("gate"), nullptr) << "the way to the exit opens";
    EXPECT_EQ(played(tg, "bossbump"), 1);

    bossEnters(tg, "blast");  // a seventh: only counted
    EXPECT_EQ(tg.store().get("counterboss1"), 7);
    EXPECT_EQ(played(tg, "bosshit"), 6);

    const char* blasts[] = {"b1", "b2", "b3"};
    // The blasts follow one second apart, each with its own bossbump on top of the one at the
    // sixth hit: the total is 2 after b1 and 4 after b3.
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(at(tg, blasts[s]).activeSelf());
        tg.seconds(1.0);
        EXPECT_TRUE(at(tg, blasts[s]).activeSelf());
        EXPECT_EQ(played(tg, "bossbump"), 2 + s);
    }
    // Three seconds in, the award has not been paid. It comes a second after the last blast, which
    // leaves time for all three to be seen.
    EXPECT_EQ(tg.store().get("star"), 2);
    tg.seconds(1.0);
    EXPECT_EQ(tg.store().get("star"), 17) << "15 added to what the attempt holds";
    EXPECT_EQ(tg.store().get("level15abc"), 3);
    // The boss goes only after the award is stored, and its removal needs one more frame.
    tg.frames(1);
    EXPECT_EQ(tg.byId("boss"), nullptr);
}

TEST(Boss, TheBallBouncesOffTheTopAndIsThrownBackOnTheGroundButNotInTheFirstSecond) {
    struct Case {
        const char* name;
        bool grounded;
        float ballDx;
        rs::Vec2 push;
    } cases[] = {{"stomp", false, -2.5f, {0, 3700}}, {"left", true, -2.5f, {-2700, 2300}}, {"right", true, 2.5f, {2700, 2300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each combination gets a fresh game, since a contact changes hearts, sounds and forces
        // that the next one checks from the start.
        for (bool known : {false, true}) {
            TestGame tg;
            ASSERT_TRUE(tg.load(fightLevel()));
            tg.seconds(known ? 1.1 : 0.5);
            // The boss has been rolling since the level began, so the ball is placed relative to
            // where it is now. At 2.5 units the ball, with radius 0.5, cannot reach the boss's
            // corners at about 1.41, and the delivered contact is the only one.
            const rs::Vec3 b = at(tg, "boss").transform().position();
            at(tg, "ball").transform().setPosition({b.x + c.ballDx, b.y + (c.grounded ? 0.0f : 2.5f), 0});
            // This flag decides between the two reactions: off the ground the ball counts as
            // coming from above, on the ground it is thrown to its own side. The stomp case also
            // stands 2.5 to the left, yet its push has no sideways part.
            tg.get<CatControl>("ball")->istouchingground = c.grounded;
            at(tg, "boss").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, "ball"));
            // Read before any physics step, while the force is still waiting in the body.
            const rs::Vec2 force = tg.get<rs::RigidBody>("ball")->pendingForce();
            if (!known) {
                EXPECT_EQ(force, rs::Vec2(0, 0)) << "before the boss knows the ball";
                continue;
            }
            EXPECT_EQ(force, c.push);
            EXPECT_EQ(tg.store().get("counterboss1"), 0) << "no contact of the ball hurts the boss";
            EXPECT_EQ(played(tg, "bossbump"), c.grounded ? 0 : 1);
            EXPECT_EQ(at(tg, "hh3").activeSelf(), !c.grounded) << "a side hit costs a heart";
            EXPECT_TRUE(boss(tg).mr) << "the boss rolls on";
        }
    }
}

TEST(Boss, DestroyStopsTheRollReportsAStompThenRemovesTheBoss) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    boss(tg).destroy();
    EXPECT_FALSE(boss(tg).mr);
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 1) << "2, then 1 as the death begins";
    EXPECT_EQ(played(tg, "bossbump"), 1);
    // The collider goes about half a second into the death and the entity about a second into it,
    // so for the time between, the dying boss no longer touches anything.
    tg.seconds(0.55);
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("boss")->isEnabled());
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("boss"), nullptr);
}

TEST(Boss, MissingReferencesDoNothing) {
    TestGame tg;
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"boss","components":[{"type":"RigidBody","gravityScale":0,"linearDrag":3},{"type":"level1bossnew","moveforce":5}]},
        {"id":"manager","components":[{"type":"BossManger"}]},
        {"id":"l","tag":"l"},{"id":"w","tag":"wtag"}]})"));
    tg.seconds(1.1);
    // Seven hits go past the sixth, so the victory also runs without icons, blasts, gate or
    // controller to act on.
    for (int k = 0; k < 7; ++k) bossEnters(tg, "w");
    bossEnters(tg, "l");
    // Long enough for the whole victory and for the controller's switches at 17 and 34 s, none of
    // which has a target here. The boss can still be read afterwards, as this level names no
    // orgzom to remove.
    tg.seconds(40);
    EXPECT_EQ(tg.store().get("counterboss1"), 7);
    EXPECT_FALSE(boss(tg).mr);
}

// ---- a real arena ------------------------------------------------------------------------

// A floor between two walls, the boss of @boss-roller, its markers, the ends' bound markers
// under `lo`/`ro` over where it halts, the drop points, and @bomb-boss.
const char* kArena = R"({"entities":[
    {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
        {"type":"GameManger","levelnumber":"level15","h1":"#hh1","h2":"#hh2","h3":"#hh3"}]},
    {"id":"hh1"},{"id":"hh2"},{"id":"hh3"},
    {"id":"ball","tag":"p","position":[-20,0.5],"components":[
        {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
        {"type":"Animator"},{"type":"CatControl","enabled":false}]},
    {"id":"floor","layer":"Ground","components":[{"type":"EdgeCollider","points":[[-1,6],[-1,0],[25,0],[25,6]]}]},
    {"id":"gate","position":[30,0]},
    {"id":"boss","template":"@boss-roller","position":[8,1.5],"overrides":{"#/level1bossnew":{
        "bossmanger1":"#manager/BossManger","bossm":"#manager","fristend":"#gate"}}},
    {"id":"markl","template":"@turnmarker-l","position":[6,0]},
    {"id":"markr","template":"@turnmarker-r","position":[18,0]},
    {"id":"manager","components":[{"type":"BossManger","bossl1":"#boss/level1bossnew","bomb":"@bomb-boss",
        "t1":"#dropright","t2":"#dropleft","ro":"#ro","lo":"#lo"}]},
    {"id":"lo","active":false,"children":[{"id":"lb","template":"@boundmarker-lb","position":[2.35,1.5],"scale":[6.7,3]}]},
    {"id":"ro","active":false,"children":[{"id":"rb","template":"@boundmarker-rb","position":[21.65,1.5],"scale":[6.7,3]}]},
    {"id":"dropright","position":[17,5]},{"id":"dropleft","position":[7,5]}]})";

TEST(BossArena, TheHaltedBossSleepsIsRestartedByTheMarkerLaidOverItAndSixBombsBeatIt) {
    TestGame tg;
    ASSERT_TRUE(tg.load(kArena));
    // Valid only while the boss exists. It is last used long before the sixth hit, and x looks the
    // entity up anew on each call.
    rs::RigidBody& body = *tg.get<rs::RigidBody>("boss");
    auto x = [&] { return at(tg, "boss").transform().position().x; };

    tg.seconds(3);
    EXPECT_TRUE(boss(tg).isright) << "rolled right and halted at the closed right end";
    EXPECT_EQ(tg.store().get("counterboss1"), 0);
    // Leaves time for the one second wait, the fall and the blast. The count of exactly one shows
    // that the bomb's blast enters the boss a single time.
    tg.seconds(5);
    EXPECT_GT(x(), 18);
    EXPECT_EQ(tg.store().get("counterboss1"), 1) << "its bomb fell beside it and hurt it once";
    // Brings the clock to 16.9 s, just before the right end opens. The check is fatal because a
    // boss still awake would not test whether a sleeping body notices a new trigger.
    tg.seconds(8.9);
    ASSERT_FALSE(body.isAwake()) << "the halted boss rests and sleeps";
    const float halted = x();

    tg.seconds(0.3);  // the right end opens: its bound marker appears over the sleeping boss
    // An rb marker is ignored while rm is false, so this also shows that the end was already open
    // when the entry arrived.
    EXPECT_TRUE(boss(tg).ml) << "the marker was entered";
    tg.seconds(1);
    EXPECT_LT(x(), halted - 1) << "rolling left";
    // Covers the roll to the left end, the halt there and the second bomb.
    tg.seconds(8.8);  // 26 s
    EXPECT_TRUE(boss(tg).isleft);
    EXPECT_LT(x(), 6);
    EXPECT_EQ(tg.store().get("counterboss1"), 2);

    // Four more halts bring one bomb each, and 2 + 4 gives the six hits that end the fight.
    tg.seconds(68);  // both ends twice more
    EXPECT_EQ(tg.store().get("counterboss1"), 6);
    EXPECT_EQ(tg.byId("gate"), nullptr);
    EXPECT_EQ(tg.byId("manager"), nullptr);
    // Enough for the three blasts and the award, a second apart. The stars started from nothing
    // here, so the total is the bare 15.
    tg.seconds(4);
    EXPECT_EQ(tg.byId("boss"), nullptr);
    EXPECT_EQ(tg.store().get("level15abc"), 3);
    EXPECT_EQ(tg.store().get("star"), 15);
}

}  // namespace
