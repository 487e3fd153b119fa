// The lift-and-drop block: it falls, rests a second at "e1", is lifted toward
// t1 and let go at "e2", over and over.

#include <gtest/gtest.h>

#include <string>

#include "mechanisms/LiftDrop.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using rs::test::TestGame;

// The block is 0.5 high, so at rest on the ground its centre is at 0.25. It meets e1, which spans
// y 0 to 1, while still falling, with its centre at 1.25.
TEST(LiftDrop, FallsWaitsASecondAtTheLowerMarkerRisesAndIsLetGoAtTheUpperOne) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities": [
      {"id": "ground", "layer": "Ground", "components": [{"type": "EdgeCollider", "points": [[-10, 0], [10, 0]]}]},
      {"id": "e1", "tag": "e1", "position": [0, 0.5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 1]}]},
      {"id": "e2", "tag": "e2", "position": [0, 5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 0.5]}]},
      {"id": "top", "position": [0, 8]},
      {"id": "block", "position": [0, 3], "components": [
        {"type": "RigidBody", "freezeRotation": true}, {"type": "BoxCollider", "size": [2, 0.5]},
        {"type": "news", "t1": "#top", "step": 0.1}]}]})",
                        &err))
        << err;
    news& lift = *tg.get<news>("block");
    rs::RigidBody& body = *tg.get<rs::RigidBody>("block");
    rs::Transform& t = tg.byId("block")->transform();
    tg.seconds(1.2);
    EXPECT_NEAR(t.position().y, 0.25f, 0.05f) << "fallen onto the ground, inside e1";
    EXPECT_FALSE(lift.fristtime);
    EXPECT_FALSE(body.isKinematic());
    // This check at 1.45 seconds and the next at 1.8 bracket the end of the one-second wait. Both
    // hold only if the block reached e1 between 0.45 and 0.8 seconds after the start, so moving
    // the block or e1 means retiming them.
    tg.seconds(0.25);
    EXPECT_FALSE(lift.fristtime) << "still waiting out its second";
    tg.seconds(0.35);
    EXPECT_TRUE(lift.fristtime) << "lifted a second after reaching e1";
    EXPECT_TRUE(body.isKinematic());
    EXPECT_GT(t.position().y, 0.5f);
    // 0.1 a step: it reaches e2 (its top at 4.75) from the ground in under a second and drops.
    float highest = 0;
    // The cap of 120 frames ends the loop even if the block is never let go. The height is read
    // after each frame, including the one that lets go. The block's top meets e2's lower edge at
    // 4.75 when its centre is at 4.5, hence a bound far below t1 at 8.
    for (int i = 0; i < 120 && lift.fristtime; ++i) {
        tg.frames(1);
        highest = std::max(highest, t.position().y);
    }
    EXPECT_FALSE(lift.fristtime);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(highest, 5.0f) << "let go at e2, short of t1";
    tg.seconds(1.5);
    EXPECT_NEAR(t.position().y, 0.25f, 0.05f) << "fallen again";
    tg.seconds(0.5);
    EXPECT_TRUE(lift.fristtime) << "and lifted again";
}
