// The rolling hand boss and its hands: the roll and its markers, the hits with their stars,
// icons and hands, the burst with its score key and the exit it opens, the hurting touches
// that take hearts straight from "life1" (and the level manager's death at none), and the
// ball it plays against when the character the scene named is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/BossHands.h"
#include "bosses/HandBoss.h"
#include "platform/anim/Animator.h"
#include "platform/physics/RigidBody.h"
#include "play/GameManger.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The boss weightless in the air (contacts are delivered by hand) with its six icons, its
// two hands, the blocker before the exit, a level manager with its hearts, and the ball.
std::string handFight(const std::string& player = "#ball", const std::string& extra = "") {
    std::string icons, iconEntities;
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        icons += R"(,"f)" + n + R"(":"#f)" + n + R"(")";
        iconEntities += R"(,{"id":"f)" + n + R"("})";
    }
    return R"({"entities":[
        {"id":"gm","tag":"GameManger","components":[{"type":"AudioSource"},
            {"type":"GameManger","levelnumber":"hlevel24","h1":"#h1","h2":"#h2","h3":"#h3","die":"die"}]},
        {"id":"h1"},{"id":"h2"},{"id":"h3"},
        {"id":"ball","tag":"p","position":[-20,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"Animator"},{"type":"CatControl","enabled":false}]},
        {"id":"boss","position":[0,0],"components":[
            {"type":"RigidBody","gravityScale":0,"linearDrag":3},
            {"type":"CircleCollider","radius":1},{"type":"Animator"},{"type":"AudioSource"},
            {"type":"boss2","myclip":"bosshit","moveforce":12,"orgzom":"#boss","mylevelcontrol":"#blocker",
             "player":")" + player + R"(")" + icons + R"(}],
         "children":[
            {"id":"lefthand","components":[{"type":"Animator"},{"type":"handdestroy","fhand":"#lefthand"}]},
            {"id":"righthand","components":[{"type":"Animator"},{"type":"handdestroy1","shand":"#righthand"}]}]},
        {"id":"blocker"},{"id":"exit"},
        {"id":"mark-l","tag":"l","position":[-50,50]},{"id":"mark-r","tag":"r","position":[50,50]})" +
           iconEntities + extra + "]}";
}

rs::Entity& at(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    if (!e) throw std::runtime_error("no entity " + id);
    return *e;
}

boss2& boss(TestGame& tg) { return *tg.get<boss2>("boss"); }

void touch(TestGame& tg, const std::string& ball = "ball") {
    at(tg, "boss").deliverContact(rs::Entity::Contact::CollisionEnter, at(tg, ball));
}

// The ball is known once the first second has passed.
void ready(TestGame& tg, const std::string& player = "#ball", const std::string& extra = "") {
    ASSERT_TRUE(tg.load(handFight(player, extra)));
    tg.seconds(1.1);
}

int traced(TestGame& tg, const std::string& what) {
    const auto& lines = tg->trace().lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; }));
}

int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

bool alive(TestGame& tg, const std::string& id) {
    rs::Entity* e = tg.byId(id);
    return e && !e->pendingDestroy();
}

}  // namespace

TEST(HandBoss, RollsRightFromTheStartTurningAsItRollsAndTurnsBackAtTheMarkers) {
    TestGame tg;
    ASSERT_TRUE(tg.load(handFight()));
    tg.frames(1, 0.02);
    rs::Transform& t = at(tg, "boss").transform();
    float before = t.localRotation;
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(12, 0));
    EXPECT_NEAR(t.localRotation - before, -0.9f, 1e-4) << "clockwise, rolling right";

    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "mark-r"));
    before = t.localRotation;
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(-12, 0));
    EXPECT_NEAR(t.localRotation - before, 0.9f, 1e-4);

    at(tg, "boss").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "mark-l"));
    tg.frames(1, 0.02);
    EXPECT_TRUE(boss(tg).mu);
    EXPECT_FALSE(boss(tg).mn);
    EXPECT_EQ(tg.get<rs::RigidBody>("boss")->lastStepForce(), rs::Vec2(12, 0));
}

TEST(HandBoss, ATouchInTheFirstSecondFindsNoBallAndCountsNothing) {
    TestGame tg;
    ASSERT_TRUE(tg.load(handFight()));
    tg.seconds(0.5);
    touch(tg);
    tg.frames(1, 0.02);
    EXPECT_EQ(boss(tg).zhcounter, 0);
    EXPECT_EQ(tg.store().get("star"), 0);
    EXPECT_EQ(played(tg, "bosshit"), 0);
}

// Each touch is a hit: a bounce, a star added to what "star" holds, the count written and
// one more icon gone, from f6 down.
TEST(HandBoss, EveryTouchIsAHitThatBouncesTheBallAddsAStarAndTakesAnIcon) {
    TestGame tg;
    tg.store().set("star", 4);
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        touch(tg);
        tg.frames(1, 0.02);
        EXPECT_EQ(tg.get<rs::RigidBody>("ball")->lastStepForce(), rs::Vec2(0, 3550));
        EXPECT_EQ(tg.store().get("star"), 4 + hit);
        EXPECT_EQ(tg.store().get("zhcounter"), hit);
        EXPECT_EQ(played(tg, "bosshit"), hit);
        for (int k = 1; k <= 6; ++k) EXPECT_EQ(at(tg, "f" + std::to_string(k)).activeSelf(), k < 7 - hit) << "f" << k;
        tg.seconds(0.1);
    }
    EXPECT_EQ(tg.store().get("life1"), 3) << "while \"isground\" is 0 the boss hurts no one";
}

TEST(HandBoss, TheHandsStartTheCountAtZeroAndGoAtTheThirdAndTheFifthHitOnce) {
    TestGame tg;
    tg.store().set("zhcounter", 4);  // left over from an earlier attempt
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    EXPECT_EQ(tg.store().get("zhcounter"), 0);
    for (int hit = 1; hit <= 3; ++hit) touch(tg);
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::Animator>("lefthand")->getInteger("hand"), 1);
    EXPECT_EQ(tg.get<rs::Animator>("righthand")->getInteger("hand"), 0);
    tg.seconds(0.9);
    EXPECT_TRUE(alive(tg, "lefthand")) << "the hand waves a second before it goes";
    tg.seconds(0.2);
    EXPECT_FALSE(alive(tg, "lefthand"));
    EXPECT_TRUE(alive(tg, "righthand"));
    tg.seconds(2);  // the count holds at 3 for many steps
    EXPECT_EQ(traced(tg, "#lefthand hand=1"), 1);

    touch(tg);
    touch(tg);
    tg.seconds(1.1);
    EXPECT_FALSE(alive(tg, "righthand"));
    EXPECT_EQ(traced(tg, "#righthand hand=1"), 1);
}

// The sixth hit bursts the boss 0.4 s later; 0.7 s after that the score key is written and
// the blocker before the exit goes with the boss. Hits after the sixth start no second end.
TEST(HandBoss, TheSixthHitBurstsItWritesTheScoreKeyAndOpensTheExitOnce) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    for (int hit = 1; hit <= 5; ++hit) touch(tg);
    tg.seconds(0.5);
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 0) << "five hits are not the end";
    touch(tg);
    tg.seconds(0.2);
    touch(tg);  // a seventh while it waits
    tg.seconds(0.25);
    EXPECT_EQ(tg.get<rs::Animator>("boss")->getInteger("zstate"), 1);
    EXPECT_EQ(tg.store().get("level12score"), 0);
    EXPECT_TRUE(alive(tg, "blocker"));
    tg.seconds(0.7);
    EXPECT_EQ(tg.store().get("level12score"), 15);
    EXPECT_FALSE(alive(tg, "blocker"));
    EXPECT_FALSE(alive(tg, "boss"));
    EXPECT_TRUE(alive(tg, "exit")) << "the exit itself stays";
    EXPECT_EQ(traced(tg, "#boss zstate=1"), 1);
}

// With "isground" 1 a touch on a marked side takes a heart straight from "life1" and throws
// the ball away from that side; the manager's hearts follow, and no hit is counted.
TEST(HandBoss, ATouchOnAMarkedSideHurtsTheBallWhenTheGroundFlagIsSet) {
    struct Case {
        const char* side;
        rs::Vec2 push;
    } cases[] = {{"leftforce", {-2700, 2300}}, {"rightforce", {2700, 2300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        TestGame tg;
        ASSERT_NO_FATAL_FAILURE(ready(tg));
        tg.store().set("isground", 1);
        tg.store().set(c.side, 1);
        tg.frames(1, 0.02);
        touch(tg);
        tg.frames(1, 0.02);
        EXPECT_EQ(tg.store().get("life1"), 2);
        EXPECT_EQ(tg.get<rs::RigidBody>("ball")->lastStepForce(), c.push);
        EXPECT_FALSE(at(tg, "h3").activeSelf()) << "the third heart icon goes with the heart";
        EXPECT_TRUE(at(tg, "h2").activeSelf());
        EXPECT_EQ(boss(tg).zhcounter, 0);
        EXPECT_EQ(tg.store().get("star"), 0);
    }
}

TEST(HandBoss, TheLastHeartTakenStartsTheLevelManagersDeathOnce) {
    TestGame tg;
    ASSERT_NO_FATAL_FAILURE(ready(tg));
    tg.store().set("life1", 1);
    tg.store().set("isground", 1);
    tg.store().set("leftforce", 1);
    tg.frames(1, 0.02);
    touch(tg);
    tg.frames(1, 0.02);
    EXPECT_TRUE(tg.get<GameManger>("gm")->myfristtime) << "the death has begun";
    EXPECT_FALSE(at(tg, "h1").activeSelf());
    touch(tg);
    tg.seconds(0.2);
    EXPECT_EQ(played(tg, "die"), 1) << "one death";
}

// The scene names one character; the level manager removes it when another is chosen.
TEST(HandBoss, PlaysAgainstTheActiveBallWhileTheNamedOneIsGone) {
    TestGame tg;
    const std::string other = R"(,{"id":"p4","tag":"p4"},
        {"id":"ball4","tag":"p","position":[20,0],"components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},{"type":"Animator"}]})";
    ASSERT_TRUE(tg.load(handFight("#p4", other)));
    tg->destroy(tg.byId("p4"));
    tg.byId("ball")->setActive(false);
    tg.seconds(1.1);
    touch(tg, "ball4");
    tg.frames(1, 0.02);
    EXPECT_EQ(tg.get<rs::RigidBody>("ball4")->lastStepForce(), rs::Vec2(0, 3550));
    EXPECT_EQ(boss(tg).zhcounter, 1);
}
