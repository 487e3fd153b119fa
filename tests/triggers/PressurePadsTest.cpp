// Pressure pads pressed and left by the ball, a box, a zombie and a bomb: which
// kinds each member heeds, who latches and who lets go, two objects on one pad,
// a door really opened and closed by a ball rolling over it, and the bomb pad.
//
// This file must not see <fcntl.h>: the door classes are named like the C library's open.

#include <gtest/gtest.h>

#include <ostream>

#include "hazards/BombScene.h"
#include "hazards/TimedBombs.h"
#include "mechanisms/Doors.h"
#include "platform/anim/Animator.h"
#include "triggers/PressurePads.h"

using namespace bombtest;

namespace {

struct Pad {
    const char* type;
    bool zombies;   // a zombie presses it
    bool repeats;   // a stay presses again
    bool releases;  // leaving lets the door close
};
void PrintTo(const Pad& p, std::ostream* os) { *os << p.type; }
const Pad doorPads[] = {{"passvarible", true, true, true},
                        {"passvarible1", false, false, false},
                        {"passvarible3", true, true, false},
                        {"passvarible4", true, true, false}};

// A pad at the origin driving a door, and one of each kind of presser.
std::string padLevel(const std::string& type, const std::string& door = "open") {
    return bombLevel(R"({"id":"pad","layer":"Trigger","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,0.4]},
            {"type":"AudioSource"},{"type":"Animator"},
            {"type":")" + type + R"(","buttonsound":"click","myopenscript":"#door"}]},
        {"id":"door","position":[6,0],"components":[{"type":")" + door + R"(","t1":"#up","t2":"#down","step":0.1}]},
        {"id":"up","position":[6,3]},{"id":"down","position":[6,0]},
        {"id":"crate","tag":"box","position":[-20,0]},{"id":"walker","tag":"zom","position":[-24,0]},
        {"id":"lit","tag":"bomb","position":[-28,0]},{"id":"rock","position":[-32,0]})");
}

int isopen(TestGame& tg) { return tg.get<Door>("door")->isopen; }
int pose(TestGame& tg) { return tg.get<rs::Animator>("pad")->getInteger("press"); }

class DoorPad : public ::testing::TestWithParam<Pad> {};

TEST_P(DoorPad, EachKindOfPresserPressesItOrNotAndOnlyTheMomentaryOneLetsGo) {
    const Pad p = GetParam();
    struct Presser {
        const char* id;
        bool presses;
    } pressers[] = {{"ball", true}, {"crate", true}, {"walker", p.zombies}, {"lit", true}, {"rock", false}};
    for (const Presser& who : pressers) {
        SCOPED_TRACE(who.id);
        TestGame tg;
        ASSERT_TRUE(tg.load(padLevel(p.type)));
        tg.frames(1);
        touch(tg, "pad", who.id);
        EXPECT_EQ(isopen(tg), who.presses ? 1 : 0);
        EXPECT_EQ(pose(tg), who.presses ? 1 : 0);
        EXPECT_EQ(played(tg, "click"), who.presses ? 1 : 0);

        // Told again while held: a door closed from elsewhere opens on the next stay.
        tg.get<Door>("door")->isopen = 2;
        touch(tg, "pad", who.id, Contact::TriggerStay);
        EXPECT_EQ(isopen(tg), who.presses && p.repeats ? 1 : 2);
        tg.get<Door>("door")->isopen = who.presses ? 1 : 0;

        touch(tg, "pad", who.id, Contact::TriggerExit);
        EXPECT_EQ(isopen(tg), who.presses ? (p.releases ? 2 : 1) : 0);
        EXPECT_EQ(pose(tg), who.presses && !p.releases ? 1 : 0);
        EXPECT_EQ(played(tg, "click"), who.presses ? 1 : 0) << "only an entry clicks";
    }
}

INSTANTIATE_TEST_SUITE_P(Members, DoorPad, ::testing::ValuesIn(doorPads),
                         [](const auto& info) { return std::string(info.param.type); });

// The box stays on the momentary pad when the ball rolls off: the door is told to close for
// that step and to open again by the box's next stay, so it only twitches.
TEST(passvarible, TwoObjectsOnThePadKeepTheDoorOpenWhileOneStays) {
    TestGame tg;
    ASSERT_TRUE(tg.load(padLevel("passvarible")));
    tg.frames(1);
    touch(tg, "pad", "crate");
    touch(tg, "pad", "ball");
    touch(tg, "pad", "ball", Contact::TriggerExit);
    EXPECT_EQ(isopen(tg), 2);
    touch(tg, "pad", "crate", Contact::TriggerStay);
    EXPECT_EQ(isopen(tg), 1);
    EXPECT_EQ(pose(tg), 1);
    touch(tg, "pad", "crate", Contact::TriggerExit);
    EXPECT_EQ(isopen(tg), 2);
    EXPECT_EQ(played(tg, "click"), 2);
}

// Physics delivers the contacts: a ball rolled onto the pad raises the door, and the door
// comes back down once the ball has rolled off a momentary pad, but not off a latching one.
TEST(PressurePad, TheBallRollingOverItRaisesTheDoorAndAMomentaryPadLowersItAgain) {
    for (const char* type : {"passvarible", "passvarible3"}) {
        SCOPED_TRACE(type);
        TestGame tg;
        ASSERT_TRUE(tg.load(padLevel(type)));
        tg.frames(1);
        rs::Transform& door = tg.byId("door")->transform();
        tg.get<rs::RigidBody>("ball")->setVelocity({6, 0});
        tg.seconds(1.6);  // through the pad and a little past it
        EXPECT_GT(tg.byId("ball")->transform().position().x, 1.5f);
        const bool momentary = std::string(type) == "passvarible";
        tg.seconds(2);
        EXPECT_NEAR(door.position().y, momentary ? 0 : 3, 0.01f);
        EXPECT_EQ(isopen(tg), momentary ? 2 : 1);
        EXPECT_EQ(played(tg, "click"), 1);
    }
}

TEST(passvarible1, LatchesAFrameDoor) {
    TestGame tg;
    ASSERT_TRUE(tg.load(padLevel("passvarible1", "open1")));
    tg.frames(1);
    touch(tg, "pad", "ball");
    touch(tg, "pad", "ball", Contact::TriggerExit);
    tg.seconds(1);
    EXPECT_NEAR(tg.byId("door")->transform().position().y, 3, 0.01f);
}

// The bomb pad: forsmallbomb2 at (0, 10), far from everything it could push.
std::string bombPadLevel() {
    return bombLevel(R"({"id":"pad","layer":"Trigger","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,0.4]},
            {"type":"AudioSource"},{"type":"Animator"},
            {"type":"passvarible2","buttonsound":"click","mysmallbombscript":"#bomb"}]},
        {"id":"bomb","tag":"bomb","position":[0,10],"components":[{"type":"RigidBody","gravityScale":0},
            {"type":"CircleCollider","radius":0.5},{"type":"RadialPush","enabled":false,"radius":3},
            {"type":"Sprite","shape":"circle"},{"type":"AudioSource"},
            {"type":"forsmallbomb2","exp":"explosion","o3":"#boom"}],
         "children":[{"id":"boom","active":false}]},
        {"id":"crate","tag":"box","position":[-20,0]})");
}

TEST(passvarible2, APressFiresTheBombOnceAndThePadGoesOnClickingAfterIt) {
    TestGame tg;
    ASSERT_TRUE(tg.load(bombPadLevel()));
    tg.seconds(0.5);
    EXPECT_EQ(played(tg, "explosion"), 0) << "waits for a press";
    touch(tg, "pad", "crate");
    EXPECT_TRUE(tg.get<forsmallbomb2>("bomb")->stime);
    EXPECT_EQ(pose(tg), 1);
    tg.frames(3);
    touch(tg, "pad", "crate", Contact::TriggerStay);
    touch(tg, "pad", "ball");
    tg.seconds(0.5);
    EXPECT_EQ(played(tg, "explosion"), 1) << "pressed twice, blasts once";
    tg.seconds(1);
    ASSERT_EQ(tg.byId("bomb"), nullptr);
    touch(tg, "pad", "ball");
    EXPECT_EQ(played(tg, "click"), 3);
    EXPECT_EQ(pose(tg), 1);
}

}  // namespace
