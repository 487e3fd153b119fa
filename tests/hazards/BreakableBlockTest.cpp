// The breakable block: intact under bombs until armed, then crumbling into its
// pieces and gone 0.3 s after a bomb touches it; broken by a bomb's blast.

#include <gtest/gtest.h>

#include "hazards/BombScene.h"
#include "hazards/BreakableBlock.h"
#include "platform/anim/Animator.h"

using namespace bombtest;

namespace {

// `desvalue` is the arming value: 0 leaves the block whole and 1 lets a bomb break it. The pieces,
// bomb and crate have no collider or body, so their contacts with the block come only from
// `touch`.
std::string block(int desvalue) {
    return R"({"id":"block","tag":"dblock","position":[3,0],"components":[
            {"type":"BoxCollider"},{"type":"Animator"},
            {"type":"fordongdestroy","desvalue":)" + std::to_string(desvalue) + R"(,"pieces":"#pieces"}]},
        {"id":"pieces","tag":"pieces","position":[0,40]},
        {"id":"bomb","tag":"bomb","position":[0,40]},{"id":"crate","tag":"box","position":[0,40]})";
}

int cr(TestGame& tg) { return tg.get<rs::Animator>("block")->getInteger("cr"); }
// Copies of the scene's pieces, besides the original.
std::vector<rs::Entity*> piecesOut(TestGame& tg) {
    std::vector<rs::Entity*> out;
    // The original shares the tag and is told apart by its id, so a result of size 1 means exactly
    // one copy was made.
    for (rs::Entity* e : tg->findAllTagged("pieces"))
        if (e->id() != "pieces") out.push_back(e);
    return out;
}

TEST(fordongdestroy, UnarmedBombsOnlyRestOnIt) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(block(0))));
    tg.frames(1);
    touch(tg, "block", "bomb", Contact::CollisionEnter);
    touch(tg, "block", "bomb", Contact::CollisionStay);
    // One second is well past the 0.3 s removal delay, so a removal that was merely scheduled
    // would show up here too.
    tg.seconds(1);
    EXPECT_NE(tg.byId("block"), nullptr);
    EXPECT_EQ(cr(tg), 0);
}

TEST(fordongdestroy, ArmedItCrumblesUnderABombAndIsGoneAfterPointThreeSeconds) {
    // Both kinds must work, because a bomb already lying on the block when it is armed reports
    // only stay contacts. Each kind gets a fresh game, as the block is destroyed in the run.
    for (Contact kind : {Contact::CollisionEnter, Contact::CollisionStay}) {
        TestGame tg;
        ASSERT_TRUE(tg.load(bombLevel(block(1))));
        tg.frames(1);
        touch(tg, "block", "crate", kind);
        touch(tg, "block", "ball", kind);
        touch(tg, "block", "bomb", Contact::TriggerEnter);
        EXPECT_EQ(cr(tg), 0) << "only a bomb's touch breaks it";

        touch(tg, "block", "bomb", kind);
        EXPECT_EQ(cr(tg), 1);
        tg.frames(5);
        // A repeated contact must neither restart the delay nor add pieces. At 60 frames a second
        // this comes about 0.08 s after the break, the next check at 0.28 s and the last at 0.33
        // s; a restarted delay would end only at 0.38 s.
        touch(tg, "block", "bomb", Contact::CollisionStay);  // the bomb keeps resting on it
        tg.seconds(0.2);
        ASSERT_NE(tg.byId("block"), nullptr);
        EXPECT_TRUE(piecesOut(tg).empty()) << "it cracks first";
        tg.seconds(0.05);
        EXPECT_EQ(tg.byId("block"), nullptr);
        const auto pieces = piecesOut(tg);
        ASSERT_EQ(pieces.size(), 1u) << "broken into pieces once";
        EXPECT_EQ(pieces[0]->transform().position(), rs::Vec3(3, 0, 0)) << "where the block stood";
    }
}

// A bomb lit on start beside an armed block; its blast ring (`o5`, tagged "bomb")
// turns solid in the pre-blast and reaches the block.
TEST(fordongdestroy, ABlastBesideItBreaksIt) {
    // Only the ring is tagged "bomb" here, not its parent, so the break has to come from the ring.
    // Its radius of 2.5 reaches the block's centre at x 2.5, while the wall lies about 8.1 away.
    TestGame tg;
    ASSERT_TRUE(tg.load(bombLevel(R"({"id":"bomb","components":[
            {"type":"RigidBody","gravityScale":0},{"type":"CircleCollider","radius":0.4},{"type":"Sprite"},
            {"type":"forsmallbomb4","mydealy":0.5,"o5":"#ring"}],
         "children":[{"id":"ring","tag":"bomb","components":[{"type":"RigidBody","gravityScale":0},
            {"type":"CircleCollider","radius":2.5,"enabled":false}]}]},
        {"id":"block","tag":"dblock","position":[2.5,0],"components":[
            {"type":"RigidBody","mass":50,"gravityScale":0,"freezeRotation":true},{"type":"BoxCollider"},{"type":"Animator"},
            {"type":"fordongdestroy","desvalue":1}]},
        {"id":"wall","tag":"dblock","position":[-1.5,8],"components":[
            {"type":"RigidBody","mass":50,"gravityScale":0},{"type":"BoxCollider"},{"type":"Animator"},
            {"type":"fordongdestroy","desvalue":1}]})")));
    tg.seconds(0.45);
    EXPECT_EQ(cr(tg), 0);
    tg.seconds(0.15);
    EXPECT_EQ(cr(tg), 1);
    // The contact falls between 0.5 s, when the fuse ends, and 0.6 s, so removal is due by 0.9 s
    // at the latest. This wait ends at 0.95 s.
    tg.seconds(0.35);
    EXPECT_EQ(tg.byId("block"), nullptr);
    EXPECT_NE(tg.byId("wall"), nullptr) << "out of the blast's reach";
}

}  // namespace
