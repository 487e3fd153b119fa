// Gliding followers: idle until set loose, then straight at the ball in all three
// coordinates; they die at their own target tag (a stomp's reward for the ball) and
// kill the ball on contact, once.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "bosses/ChaserScene.h"
#include "bosses/GlidingFollowers.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

using namespace chasertest;

namespace {

// One row per follower type, so the same tests run on all of them. `param` is the animator integer
// that becomes 1 when the follower reaches its target or catches the ball.
struct Follower {
    const char* type;
    const char* target;
    const char* param;
    const char* otherTarget;  // another member's target: passed through
};
void PrintTo(const Follower& m, std::ostream* os) { *os << m.type; }
// The `otherTarget` column is the `target` column shifted by one row, so each type is also tried
// against a tag that stops one of its siblings.
const Follower followers[] = {
    {"fallowplayer", "oo", "ostate", "rr"},
    {"fallowplayer1", "rr", "rstate", "bbb"},
    {"fallowplayer2", "bbb", "bstate", "oo"},
};

// `fields` is pasted straight after the step value, so it must be empty or begin with a comma. The
// shape reaches 0.4 from the centre on each side, which the stopping distance at a post depends
// on.
std::string follower(const char* type, const char* at = "[0,4,6]", const char* fields = "") {
    return R"({"id":"ghost","position":)" + std::string(at) + R"(,"components":[
        {"type":"RigidBody","bodyType":"kinematic"},
        {"type":"PolygonCollider","isTrigger":true,"points":[[-0.4,-0.4],[0.4,-0.4],[0.4,0.4],[-0.4,0.4]]},
        {"type":"Animator"},{"type":"AudioSource"},
        {"type":")" + std::string(type) + R"(","myclip":"zdie","step":0.1)" + fields + "}]}";
}

// Counts over the whole run, not since the last call, so an expected 1 also means the clip was not
// repeated.
int played(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const auto& s : tg.backend().oneShots) n += s.clip == clip;
    return n;
}

class Glide : public ::testing::TestWithParam<Follower> {
protected:
    // Fetched through the shared base type, which lets one test body serve all the members. It is
    // null once the ghost is gone, so tests look the entity up by id for that.
    GlidingFollower& ghost() { return *tg.get<GlidingFollower>("ghost"); }
    rs::Vec3 where() { return at(tg, "ghost").transform().position(); }
    TestGame tg;
    std::string error;
};

TEST_P(Glide, IdleUntilSetLooseThenStraightAtTheBallInThreeDimensions) {
    ASSERT_TRUE(tg.load(level(follower(GetParam().type, "[0,4,6]", R"(,"isfallow":1)"), "", "[8,0,0]"), &error)) << error;
    steps(tg, 5);
    EXPECT_EQ(ghost().isfallow, 0) << "its start makes it idle whatever the scene said";

    // The five steps and these 1.8 s together stay short of the 2 s after which the ball is known.
    ghost().isfallow = 1;  // set loose before it knows the ball: it waits for it
    tg.seconds(1.8, 0.02);
    EXPECT_EQ(where(), rs::Vec3(0, 4, 6));

    tg.seconds(0.2, 0.02);  // the ball is known 2 s after the start
    // Measured once it is already moving, so the expected path does not depend on the exact step
    // in which it set off.
    const rs::Vec3 from = where();
    EXPECT_NE(from, rs::Vec3(0, 4, 6));
    steps(tg, 20);
    const rs::Vec3 to{8, 0, 0};
    const rs::Vec3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The direction is scaled to a length of 2, which is 20 steps of 0.1. This holds because the
    // ball is still much farther away than that: the start (0, 4, 6) lies about 10.8 from (8, 0,
    // 0).
    const rs::Vec3 expected = from + d * (2.0f / len);  // 20 steps of 0.1
    EXPECT_NEAR(where().x, expected.x, 1e-4);
    EXPECT_NEAR(where().y, expected.y, 1e-4);
    EXPECT_NEAR(where().z, expected.z, 1e-4) << "it closes in on the ball's z too";

    ghost().isfallow = 0;  // switched off: it holds still
    const rs::Vec3 held = where();
    steps(tg, 10);
    EXPECT_EQ(where(), held);
    ghost().isfallow = 1;
    steps(tg, 1);
    EXPECT_NE(where(), held);
}

TEST_P(Glide, ReachingItsTargetItStopsAndGoesWithTheStompsReward) {
    const Follower& f = GetParam();
    // The ghost flies from x = -6 towards the ball at 6. The other member's post covers -3.5 to
    // -2.5 and its own covers -0.5 to 0.5, so it meets the wrong one first.
    const std::string posts = R"(,
        {"id":"other","tag":")" + std::string(f.otherTarget) + R"(","position":[-3,0],"components":[
            {"type":"BoxCollider","isTrigger":true,"size":[1,6]}]},
        {"id":"post","tag":")" + std::string(f.target) + R"(","position":[0,0],"components":[
            {"type":"BoxCollider","isTrigger":true,"size":[1,6]}]})";
    ASSERT_TRUE(tg.load(level(follower(f.type, "[-6,0,0]"), posts, "[6,0,0]"), &error)) << error;
    tg.seconds(2.1, 0.02);
    ghost().isfallow = 1;
    // 0.8 s at that speed is 4 units, from -6 to about -2, which is beyond the wrong post.
    tg.seconds(0.8, 0.02);  // 5 units a second
    EXPECT_GT(where().x, -2.5f);
    EXPECT_EQ(ghost().isfallow, 1) << "another member's target is passed through";
    tg.seconds(0.3, 0.02);  // it has glided into its own target
    ASSERT_NE(tg.byId("ghost"), nullptr);
    EXPECT_EQ(ghost().isfallow, 0);
    // Its right edge is 0.4 ahead of its centre, so it touches the post's edge at -0.5 when the
    // centre is near -0.9. Moving 0.1 a step, it may overshoot that a little, hence the tolerance.
    EXPECT_NEAR(where().x, -0.85f, 0.06f) << "stopped at the post";
    EXPECT_EQ(tg.get<rs::Animator>("ghost")->getInteger(f.param), 1);
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("ghost")->isEnabled());
    EXPECT_EQ(played(tg, "zdie"), 1);

    tg.seconds(0.35, 0.02);
    EXPECT_EQ(tg.store().get("star"), 1) << "the ball was in the air: a star, as for a stomp";
    EXPECT_EQ(tg.store().get("life1"), 3);
    tg.seconds(0.2, 0.02);
    EXPECT_EQ(tg.byId("ghost"), nullptr);
}

TEST_P(Glide, CatchingTheBallKillsItOnceThoughContactsRepeat) {
    ASSERT_TRUE(tg.load(level(follower(GetParam().type, "[0,0,0]"), "", "[5,0,0]"), &error)) << error;
    steps(tg, 5);
    rs::Entity& ghostEntity = at(tg, "ghost");
    rs::Entity& ball = at(tg, "ball");
    // Delivered twice by hand while the two stand 5 apart: the second contact must not cost a
    // second heart or play the sound again.
    ghostEntity.deliverContact(rs::Entity::Contact::TriggerEnter, ball);
    ghostEntity.deliverContact(rs::Entity::Contact::TriggerEnter, ball);
    EXPECT_EQ(ghost().isfallow, 0);
    EXPECT_EQ(tg.get<rs::Animator>("ghost")->getInteger(GetParam().param), 1);
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("ghost")->isEnabled());

    tg.seconds(0.25);
    EXPECT_EQ(tg.store().get("life1"), 3) << "the death comes 0.3 s after the catch";
    tg.seconds(0.1);
    EXPECT_EQ(tg.store().get("life1"), 2);
    EXPECT_EQ(played(tg, "die"), 1);
    EXPECT_EQ(tg.byId("ghost"), nullptr) << "gone with the report";
}

TEST_P(Glide, BothContactsInOneStepLeaveItsShapeOff) {
    // The post has no collider, so the order is fixed by the test: first the target, then the
    // ball.
    const std::string post = R"(,{"id":"post","tag":")" + std::string(GetParam().target) + R"("})";
    ASSERT_TRUE(tg.load(level(follower(GetParam().type, "[0,0,0]"), post), &error)) << error;
    steps(tg, 5);
    rs::Entity& ghostEntity = at(tg, "ghost");
    ghostEntity.deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "post"));
    ghostEntity.deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "ball"));
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("ghost")->isEnabled());
    // Further steps, so that a shape switched on again later would be noticed.
    steps(tg, 10);
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("ghost")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Members, Glide, ::testing::ValuesIn(followers),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
