// Doors driven through `isopen`: to t1, to t2, still; every physics step or
// every frame; turning back at once; and a door moved by position into a
// static trigger, which the trigger notices.
//
// This file must not see <fcntl.h>: the door classes are named like the C library's open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanisms/Doors.h"
#include "platform/core/Reflect.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Counts what enters its trigger.
class EnterLog : public rs::Behaviour {
public:
    std::vector<std::string> entered;
    void onTriggerEnter(rs::Entity& other) override { entered.push_back(other.id()); }
};

std::string doorScene(const std::string& type, const std::string& body = "") {
    return R"({"entities": [
      {"id": "t1", "position": [0, 6]}, {"id": "t2", "position": [0, -6]},
      {"id": "door", "components": [)" +
           body + R"({"type": "BoxCollider", "size": [1, 3]},
        {"type": ")" + type + R"(", "t1": "#t1", "t2": "#t2", "step": 0.1}]},
      {"id": "zone", "position": [0, 4], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 0.5]}, {"type": "EnterLog"}]}]})";
}

std::unique_ptr<TestGame> loaded(const std::string& scene) {
    auto tg = std::make_unique<TestGame>([](rs::Registry& r) { r.add<EnterLog>("EnterLog", false); });
    std::string err;
    EXPECT_TRUE(tg->load(scene, &err)) << err;
    return tg;
}

}  // namespace

TEST(Doors, EachTravelsTowardTheTargetItIsToldAtItsOwnPaceAndStaysThere) {
    struct Case {
        std::string type;
        int movesInASecond;  // 50 physics steps, or 60 frames
    } cases[] = {{"open", 50}, {"open1", 60}, {"open2", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto tg = loaded(doorScene(c.type));
        Door& door = *tg->get<Door>("door");
        rs::Transform& t = tg->byId("door")->transform();
        tg->seconds(0.5);
        EXPECT_EQ(t.position().y, 0) << "0: still";
        door.isopen = 1;
        tg->seconds(0.5);
        EXPECT_NEAR(t.position().y, 0.1f * c.movesInASecond / 2, 0.11f) << "opening toward t1";
        // Told to close before it arrives: it turns back at once.
        const float turnedAt = t.position().y;
        door.isopen = 2;
        tg->frames(6);
        EXPECT_LT(t.position().y, turnedAt);
        tg->seconds(3);
        EXPECT_FLOAT_EQ(t.position().y, -6) << "closed: at t2 and staying";
        door.isopen = 1;
        tg->seconds(3);
        EXPECT_FLOAT_EQ(t.position().y, 6) << "open: at t1 and staying";
        EXPECT_FLOAT_EQ(t.position().x, 0);
        door.isopen = 0;
        door.t1.reset();
        tg->seconds(0.5);
        EXPECT_FLOAT_EQ(t.position().y, 6);
        door.isopen = 1;
        tg->seconds(0.5);
        EXPECT_FLOAT_EQ(t.position().y, 6) << "without its target it stays";
    }
}

TEST(Doors, ADoorMovedIntoAStaticTriggerIsNoticedThere) {
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {{"a door without a body", ""}, {"a kinematic door", R"({"type": "RigidBody", "bodyType": "kinematic"}, )"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tg = loaded(doorScene("open", c.body));
        auto& log = tg->get<EnterLog>("zone")->entered;
        tg->seconds(0.5);
        EXPECT_TRUE(log.empty());
        tg->get<Door>("door")->isopen = 1;
        // Its top (1.5 above its middle) reaches the zone's bottom edge (3.75) after 23 steps.
        tg->seconds(0.4);
        EXPECT_TRUE(log.empty());
        tg->seconds(0.2);
        EXPECT_EQ(log, std::vector<std::string>{"door"});
        tg->seconds(2);
        EXPECT_EQ(log, std::vector<std::string>{"door"}) << "one enter while it stays inside";
    }
}
