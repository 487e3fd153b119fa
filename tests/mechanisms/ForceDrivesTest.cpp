// Bodies driven by force between bound markers: the block, the wheel and the
// up-down mover. Their pushes step by step, the trailing sideways push, and a
// real body turned round by real markers.

#include <gtest/gtest.h>

#include <string>

#include "mechanisms/ForceDrives.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

constexpr double kStep = 0.02;  // one physics step a frame: each trailing push lands in a step of its own

std::string driven(const std::string& type, const std::string& markers = "") {
    return R"({"entities": [
      {"id": "block", "components": [
        {"type": "RigidBody", "gravityScale": 0, "linearDrag": 3, "freezeRotation": true},
        {"type": "BoxCollider"}, {"type": ")" +
           type + R"(", "myforce": 30}]})" + markers + "]}";
}

}  // namespace

TEST(ForceDrives, EachPushesEveryStepAndTheBlockAndTheMoverTrailASidewaysPush) {
    struct Case {
        std::string type;
        rs::Vec2 first;  // the force of the first steps
        rs::Vec2 later;  // once the trailing pushes arrive, 0.2 s behind
        int alive;       // trailing sequences alive at once
    } cases[] = {
        {"formovbleblock", {30, 0}, {20, 0}, 10},
        {"forwheel", {-30, 0}, {-30, 0}, 0},
        {"updownforce", {0, 30}, {-10, 30}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TestGame tg;
        std::string err;
        ASSERT_TRUE(tg.load(driven(c.type), &err)) << err;
        rs::RigidBody& body = *tg.get<rs::RigidBody>("block");
        tg.frames(2, kStep);
        EXPECT_EQ(body.lastStepForce(), c.first);
        tg.frames(20, kStep);
        EXPECT_EQ(body.lastStepForce(), c.later);
        EXPECT_NEAR(double(tg->scheduler().running()), c.alive, 1) << "one short sequence per step, each ends after its push";
    }
}

TEST(ForceDrives, TheBackwardFlagPushesTheOtherWayWithTheOppositeTrail) {
    struct Case {
        std::string type;
        rs::Vec2 later;
    } cases[] = {{"formovbleblock", {-20, 0}}, {"forwheel", {-30, 0}}, {"updownforce", {10, -30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TestGame tg;
        std::string err;
        ASSERT_TRUE(tg.load(driven(c.type, R"(, {"id": "rb", "tag": "rb", "position": [50, 50]})"), &err)) << err;
        tg.frames(1, kStep);
        // The "rb" marker turns it back; its trailing pushes from before die out after 0.2 s.
        tg.byId("block")->deliverContact(rs::Entity::Contact::TriggerEnter, *tg.byId("rb"));
        ForceDrive& drive = *tg.get<ForceDrive>("block");
        EXPECT_FALSE(drive.mu);
        EXPECT_TRUE(drive.mn);
        tg.frames(30, kStep);
        EXPECT_EQ(tg.get<rs::RigidBody>("block")->lastStepForce(), c.later);
    }
}

TEST(ForceDrives, DrivenBetweenItsMarkersItTurnsAtEachAndTheWheelSetsOffBackward) {
    struct Case {
        std::string type;
        bool vertical;
        std::string turns;  // the markers met in order: "r" for the one tagged "rb", "l" for "lb"
    } cases[] = {
        {"formovbleblock", false, "rlrl"},
        {"forwheel", false, "lrlr"},
        {"updownforce", true, "rlrl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Wide markers 4 units from the start on either side of the drive axis.
        auto marker = [&](const char* tag, float at) {
            const std::string pos = c.vertical ? "[0, " + std::to_string(at) + "]" : "[" + std::to_string(at) + ", 0]";
            const std::string size = c.vertical ? "[60, 0.5]" : "[0.5, 60]";
            return std::string(R"(, {"id": ")") + tag + R"(", "tag": ")" + tag + R"(", "position": )" + pos +
                   R"(, "components": [{"type": "BoxCollider", "isTrigger": true, "size": )" + size + "}]}";
        };
        TestGame tg;
        std::string err;
        ASSERT_TRUE(tg.load(driven(c.type, marker("lb", -4) + marker("rb", 4)), &err)) << err;
        ForceDrive& drive = *tg.get<ForceDrive>("block");
        rs::Entity& block = *tg.byId("block");
        tg.frames(1);  // started
        std::string turns;
        bool forward = drive.mu;
        float lowest = 0, highest = 0;
        for (int i = 0; i < 60 * 20 && turns.size() < 4; ++i) {
            tg.frames(1);
            const rs::Vec3 p = block.transform().position();
            const float along = c.vertical ? p.y : p.x;
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
            if (drive.mu != forward) {
                forward = drive.mu;
                turns += forward ? "l" : "r";
                EXPECT_NEAR(std::abs(along), 3.5f, 0.6f) << "turned at the marker's edge";
            }
            EXPECT_NE(drive.mu, drive.mn);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_GT(highest, 3.0f);
        EXPECT_LT(lowest, -3.0f);
    }
}
