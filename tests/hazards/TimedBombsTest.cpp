// Timed blast bombs, every member from lighting to its end: the fuse, the
// countdown and the chase, the pre-blast push, the blast and the removal; the
// push field reaching what its layers and radius say, and ending at the blast.

#include <gtest/gtest.h>

#include "hazards/BombScene.h"
#include "bosses/RollingChasers.h"
#include "hazards/TimedBombs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RadialPush.h"
#include "platform/render/Sprite.h"

using namespace bombtest;

namespace {

struct Member {
    const char* type;
    bool byPlayer;  // lit by the ball's entry, not on start
    bool fuse;      // a fuse sound and a 2 s fuse
    bool push;
    bool chases;    // lighting starts the chaser and the countdown
    bool pieces;
    double hold;    // blast to the end
    double tail;    // ... and silenced for this long
    const char* extra = "";  // the member's own fields
};

// A bomb at the origin with every link a member may have: its fuse (`o1`, also the
// countdown), its sparks (`o2`), its explosion (`o3`), a blast piece (`o5`), its chaser.
std::string bombEntity(const Member& m, const std::string& moreFields = "") {
    std::string fields = R"("exp":"explosion","o1":"#fuse","o2":"#sparks","o3":"#boom","o5":"#piece")";
    if (m.fuse) fields += R"(,"mydealy":2,"timer":"fuse")";
    if (m.chases) fields += R"(,"ai":"#bomb/aimovetowardplayer","clockdown":"#fuse")";
    if (m.pieces) fields += R"(,"b1":"#shard","b2":"#shard","b3":"#shard","t1":"#spot1","t2":"#spot2","t3":"#spot3")";
    return R"({"id":"bomb","tag":"bomb","components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},
            {"type":"RadialPush","enabled":false,"radius":3},{"type":"Sprite","shape":"circle"},{"type":"AudioSource"},
            {"type":"aimovetowardplayer","enabled":false,"speed":20},
            {"type":")" + std::string(m.type) + "\"," + fields + m.extra + moreFields + R"(}],
         "children":[
            {"id":"fuse","components":[{"type":"Animator","enabled":false}]},{"id":"sparks"},{"id":"boom","active":false},
            {"id":"piece","position":[0,20],"components":[{"type":"RigidBody","gravityScale":0},
                {"type":"CircleCollider","radius":0.2,"enabled":false}]}]},
        {"id":"shard","tag":"shard","position":[0,40]},
        {"id":"spot1","position":[0,30]},{"id":"spot2","position":[1,30]},{"id":"spot3","position":[2,30]},
        {"id":"ring","active":false})";
}

class TimedBombMember : public ::testing::TestWithParam<Member> {};

bool pushing(TestGame& tg) { return tg.get<rs::RadialPush>("bomb")->isEnabled(); }
bool shown(TestGame& tg) { return tg.get<rs::Sprite>("bomb")->isEnabled(); }
// Copies of the scene's shard, besides the shard itself.
int shards(TestGame& tg) { return int(tg->findAllTagged("shard").size()) - 1; }

TEST_P(TimedBombMember, FromLightingToTheBlastAndTheEnd) {
    const Member m = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity(m))));
    tg.frames(1);
    EXPECT_EQ(played(tg, "fuse"), m.byPlayer || !m.fuse ? 0 : 1) << "a bomb lit on start has its fuse burning";
    if (m.byPlayer) {
        tg.frames(30);
        EXPECT_FALSE(pushing(tg));
        EXPECT_EQ(played(tg, "fuse"), 0) << "waits for the ball";
        touch(tg, "bomb", "ball");
    }
    EXPECT_EQ(played(tg, "fuse"), m.fuse ? 1 : 0);
    EXPECT_EQ(tg.get<aimovetowardplayer>("bomb")->isEnabled(), m.chases);
    EXPECT_EQ(tg.get<rs::Animator>("fuse")->isEnabled(), m.chases) << "the countdown";

    if (m.fuse) {
        tg.seconds(1.95);
        EXPECT_FALSE(pushing(tg));
        EXPECT_FALSE(tg.get<rs::CircleCollider>("piece")->isEnabled());
        tg.seconds(0.05);
    }
    // Pre-blast: the field is on, the blast piece is solid, the bomb still there.
    EXPECT_EQ(pushing(tg), m.push);
    EXPECT_TRUE(shown(tg));
    EXPECT_TRUE(tg.get<rs::RigidBody>("piece")->isKinematic());
    EXPECT_TRUE(tg.get<rs::CircleCollider>("piece")->isEnabled());
    EXPECT_EQ(shards(tg), m.pieces ? 3 : 0);
    EXPECT_EQ(played(tg, "explosion"), 0);

    tg.seconds(0.05);
    EXPECT_TRUE(shown(tg));
    tg.seconds(0.05);
    // The blast.
    EXPECT_FALSE(shown(tg));
    const rs::RigidBody& body = *tg.get<rs::RigidBody>("bomb");
    EXPECT_FALSE(body.simulated);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.mass, 1000);
    EXPECT_FALSE(at(tg, "fuse").activeSelf());
    EXPECT_FALSE(at(tg, "sparks").activeSelf());
    EXPECT_TRUE(at(tg, "boom").activeSelf());
    EXPECT_EQ(played(tg, "explosion"), 1);

    tg.seconds(m.hold - 0.05);
    ASSERT_NE(tg.byId("bomb"), nullptr);
    EXPECT_EQ(tg.get<rs::AudioSource>("bomb")->volume, 1);
    tg.seconds(0.05);
    if (m.tail > 0) {
        ASSERT_NE(tg.byId("bomb"), nullptr);
        EXPECT_EQ(tg.get<rs::AudioSource>("bomb")->volume, 0) << "silenced for its last moments";
        tg.seconds(m.tail);
    }
    EXPECT_EQ(tg.byId("bomb"), nullptr);
    EXPECT_EQ(played(tg, "fuse"), m.fuse ? 1 : 0);
    EXPECT_EQ(played(tg, "explosion"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Members, TimedBombMember,
    ::testing::Values(Member{"forsmallbomb", true, true, true, true, false, 1, 0},
                      Member{"forsmallbomb1", false, true, false, false, false, 1, 0},
                      Member{"forsmallbomb2", true, false, true, false, false, 1, 0},
                      Member{"forsmallbomb3", false, true, true, false, false, 0.8, 0.2, R"(,"bcircule":"#ring")"},
                      Member{"forsmallbomb4", false, true, true, false, false, 1, 0},
                      Member{"expscript", true, true, true, true, true, 1, 0},
                      Member{"expscript1", false, true, true, false, true, 1, 0}),
    [](const auto& info) { return std::string(info.param.type); });

TEST(TimedBomb, ALitBombIsNotLitAgain) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity({"forsmallbomb", true, true, true, true, false, 1, 0}))));
    tg.frames(1);
    touch(tg, "bomb", "ball");
    tg.seconds(1);
    touch(tg, "bomb", "ball");
    tg.seconds(1.2);
    EXPECT_EQ(played(tg, "fuse"), 1);
    EXPECT_EQ(played(tg, "explosion"), 1);
    tg.seconds(1);
    EXPECT_EQ(tg.byId("bomb"), nullptr) << "gone on the first run's time";
}

TEST(TimedBomb, OnlyTheBallLightsIt) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity({"forsmallbomb", true, true, true, true, false, 1, 0}) +
                                  R"(,{"id":"crate","tag":"box"})")));
    tg.frames(1);
    touch(tg, "bomb", "crate");
    touch(tg, "bomb", "ball", Contact::CollisionEnter);
    tg.seconds(2.5);
    EXPECT_EQ(played(tg, "fuse"), 0);
    EXPECT_FALSE(pushing(tg));
}

TEST(forsmallbomb2, EveryEntryOfTheBallStartsAnotherBlast) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity({"forsmallbomb2", true, false, true, false, false, 1, 0}))));
    tg.frames(1);
    touch(tg, "bomb", "ball");
    EXPECT_TRUE(tg.get<forsmallbomb2>("bomb")->ftime);
    tg.seconds(0.5);
    touch(tg, "bomb", "ball");
    tg.seconds(0.15);
    EXPECT_EQ(played(tg, "explosion"), 2);
    expectGoneAfter(tg, "bomb", 0.4);  // on the first run's time
}

TEST(forsmallbomb2, BlastsByItselfOnceTheSceneSetsStime) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity({"forsmallbomb2", true, false, true, false, false, 1, 0}))));
    tg.seconds(0.5);
    EXPECT_FALSE(pushing(tg));
    tg.get<forsmallbomb2>("bomb")->stime = true;
    tg.frames(2);  // one physics step at least
    EXPECT_TRUE(pushing(tg));
    tg.frames(10);
    EXPECT_EQ(played(tg, "explosion"), 1) << "one run: ftime holds back the next steps";
}

TEST(forsmallbomb3, ShowsItsBlastCircleAtTheBlast) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity({"forsmallbomb3", false, true, true, false, false, 0.8, 0.2, R"(,"bcircule":"#ring")"}))));
    tg.seconds(2.05);
    EXPECT_FALSE(at(tg, "ring").activeSelf());
    tg.seconds(0.1);
    EXPECT_TRUE(at(tg, "ring").activeSelf());
}

TEST(TimedBomb, ALitBombRollsAfterTheBall) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(bombEntity({"forsmallbomb", true, true, true, true, false, 1, 0}))));
    tg.frames(1);
    touch(tg, "bomb", "ball");
    tg.seconds(0.6);
    EXPECT_LT(velocityOf(tg, "bomb").x, -0.5f) << "the ball waits on its left";
    EXPECT_NE(at(tg, "bomb").transform().rotation(), 0.0f) << "and it turns as it rolls";
}

TEST(TimedBomb, WithoutItsLinksItStillBlastsAndGoes) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(R"({"id":"bomb","components":[{"type":"forsmallbomb4","mydealy":0.5}]})")));
    expectGoneAfter(tg, "bomb", 0.7, 1);
}

// ---- the push --------------------------------------------------------------------------

// A bomb lit on start, with a 0.5 s fuse and a field of radius 3 that pushes what is
// on "Player" and "Default"; bodies around it inside and outside the field.
const std::string pushScene = bombLevel(R"({"id":"bomb","tag":"bomb","components":[
        {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},{"type":"Sprite"},
        {"type":"RadialPush","enabled":false,"radius":3,"strength":200,"falloff":"linear","layers":["Player","Default"]},
        {"type":"forsmallbomb4","mydealy":0.5}]},
    {"id":"crate","position":[2,0],"components":[{"type":"RigidBody","gravityScale":0},{"type":"BoxCollider"}]},
    {"id":"near","layer":"Player","position":[-1,2],"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.3}]},
    {"id":"zombie","layer":"Enemy","position":[0,-2],"components":[{"type":"RigidBody","gravityScale":0},{"type":"BoxCollider"}]},
    {"id":"far","position":[5,0],"components":[{"type":"RigidBody","gravityScale":0},{"type":"BoxCollider"}]})");

rs::Vec2 forceOn(TestGame& tg, const std::string& id) { return tg.get<rs::RigidBody>(id)->lastStepForce(); }

TEST(BombPush, ThrowsTheBodiesOfItsLayersWithinItsRadiusFromThePreBlastOn) {
    TestGame tg;
    ASSERT_TRUE(tg.load(pushScene));
    tg.seconds(0.45);
    EXPECT_EQ(forceOn(tg, "crate"), rs::Vec2(0, 0)) << "nothing before the pre-blast";
    tg.seconds(0.1);
    ASSERT_TRUE(tg.get<rs::RadialPush>("bomb")->isEnabled());
    tg.frames(2);
    EXPECT_GT(forceOn(tg, "crate").x, 0) << "away from the bomb";
    EXPECT_GT(forceOn(tg, "near").y, 0);
    EXPECT_LT(forceOn(tg, "near").x, 0);
    EXPECT_EQ(forceOn(tg, "zombie"), rs::Vec2(0, 0)) << "not one of its layers";
    EXPECT_EQ(forceOn(tg, "far"), rs::Vec2(0, 0)) << "beyond its radius";
    EXPECT_EQ(forceOn(tg, "ball"), rs::Vec2(0, 0));
    EXPECT_EQ(velocityOf(tg, "bomb"), rs::Vec2(0, 0)) << "a bomb does not push itself";
}

TEST(BombPush, EndsWithTheBlast) {
    TestGame tg;
    ASSERT_TRUE(tg.load(pushScene));
    tg.seconds(0.6);
    ASSERT_GT(forceOn(tg, "crate").x, 0);
    tg.seconds(0.1);
    ASSERT_FALSE(tg.get<rs::Sprite>("bomb")->isEnabled()) << "blasted";
    const rs::Vec2 thrown = velocityOf(tg, "crate");
    tg.frames(3);
    EXPECT_EQ(forceOn(tg, "crate"), rs::Vec2(0, 0));
    EXPECT_EQ(forceOn(tg, "near"), rs::Vec2(0, 0));
    EXPECT_GT(thrown.x, 0.5f) << "what the pre-blast gave it, it keeps";
    EXPECT_EQ(velocityOf(tg, "crate").x, thrown.x);
}

// A bomb lit on start (its push from 0.5 s, its blast 0.1 s later) resting on a pad that throws the bomb itself when a
// bomb presses it, with a crate on the pad inside the bomb's field.
const std::string padScene = bombLevel(R"({"id":"bomb","tag":"bomb","position":[0,0.5],"components":[
        {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.5},{"type":"Sprite"},
        {"type":"RadialPush","enabled":false,"radius":3,"strength":200,"falloff":"linear","layers":["Default"]},
        {"type":"forsmallbomb4","mydealy":0.5}]},
    {"id":"crate","position":[1.5,0.5],"components":[{"type":"RigidBody","gravityScale":0},{"type":"BoxCollider"}]},
    {"id":"pad","position":[0,-0.2],"components":[{"type":"BoxCollider","size":[4,0.4]},{"type":"Animator"},{"type":"AudioSource"},
        {"type":"addforceonbomb","m_Body2D":"#bomb","x":0,"y":40}]})");

void press(TestGame& tg) {
    touch(tg, "pad", "bomb", Contact::CollisionEnter);
    touch(tg, "bomb", "pad", Contact::CollisionEnter);
}

TEST(BombOnAPad, BlastsWhileThePadIsPressedAndThePadOutlivesItsBody) {
    TestGame tg;
    ASSERT_TRUE(tg.load(padScene));
    tg.seconds(0.45);
    press(tg);  // the pad throws the bomb up just before it blasts
    EXPECT_GT(tg.get<rs::RigidBody>("bomb")->pendingForce().y, 0);
    EXPECT_EQ(tg.get<rs::Animator>("pad")->getInteger("pressunpress"), 1);
    tg.seconds(0.25);
    ASSERT_FALSE(tg.get<rs::Sprite>("bomb")->isEnabled()) << "blasted in the air over the pad";
    EXPECT_GT(velocityOf(tg, "crate").x, 0) << "the pre-blast reached the crate beside it on the pad";

    // A press after the blast pushes a body out of the simulation: nothing moves, nothing fails,
    // and the pad still lets go 0.2 s later.
    const rs::Vec3 where = tg.byId("bomb")->transform().position();
    press(tg);
    tg.seconds(0.1);
    EXPECT_EQ(tg.byId("bomb")->transform().position().y, where.y);
    EXPECT_EQ(tg.get<rs::Animator>("pad")->getInteger("pressunpress"), 1);
    tg.seconds(0.15);
    EXPECT_EQ(tg.get<rs::Animator>("pad")->getInteger("pressunpress"), 0);
    EXPECT_EQ(forceOn(tg, "crate"), rs::Vec2(0, 0)) << "the push ended with the blast";
    for (const std::string& line : tg->trace().lines()) EXPECT_EQ(line.find(" error "), std::string::npos) << line;

    tg.seconds(1);
    EXPECT_EQ(tg.byId("bomb"), nullptr) << "the bomb goes as it would off the pad";
}

}  // namespace
