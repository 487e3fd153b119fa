// Trigger and collision contacts: enter, stay and exit to both parties, and the
// exits owed when a shape, an entity or its activity goes away.

#include <gtest/gtest.h>

#include "PhysicsProbes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::contactsOf;
using rs::test::ContactProbe;
using rs::test::countOf;
using rs::test::TestGame;

namespace {

// Checks which contact messages entities receive, and in what order, by reading a journal that the
// probe components write to. Entries look like "tenter:zone": t for trigger or c for collision,
// then enter, stay or exit, then the other party's id, so "center" is a collision enter. Tests
// load a scene, step it, change something and read the last entry or count entries per listener.
// The journal is static and outlives a scene, so it has to be cleared wherever old entries would
// distort a count.
constexpr double kStep = 0.02;  // one physics step per frame

// Steps are the unit of every count here: with one physics step per frame, a contact that persists
// adds one stay per step to a listener's journal.
class Contacts : public ::testing::Test {
protected:
    // Entries from an earlier test would otherwise still be there, since the journal belongs to
    // the probe class and not to the game.
    void SetUp() override { ContactProbe::journal().clear(); }
    TestGame tg{rs::test::registerPhysicsProbes};
    void steps(int n) { tg.frames(n, kStep); }
};

// A ball held still (no gravity) inside a trigger zone, both watching.
const char* kBallInZone = R"({"entities":[
  {"id":"zone","components":[{"type":"BoxCollider","size":[4,2],"isTrigger":true},{"type":"ContactProbe"}]},
  {"id":"ball","position":[0,0.2],"components":[{"type":"RigidBody","gravityScale":0},
      {"type":"CircleCollider","radius":0.25},{"type":"ContactProbe"}]}]})";

TEST_F(Contacts, TriggerEnterStayExitReachBothPartiesInOrder) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"zone","components":[{"type":"BoxCollider","size":[4,1],"isTrigger":true},{"type":"ContactProbe"}]},
      {"id":"ball","position":[0,3],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25},
          {"type":"ContactProbe"}]}]})"));
    // Three seconds are enough to fall from y = 3 past the zone's lower edge at -0.5, so the whole
    // sequence is complete when it is read.
    steps(150);  // falls through the zone and on
    // The same checks run from each side, because both parties must hear one enter, then stays,
    // then one exit.
    for (auto [self, other] : {std::pair{"ball", "zone"}, std::pair{"zone", "ball"}}) {
        auto j = contactsOf(self);
        SCOPED_TRACE(self);
        ASSERT_FALSE(j.empty());
        EXPECT_EQ(j.front(), std::string("tenter:") + other);
        EXPECT_EQ(j.back(), std::string("texit:") + other);
        EXPECT_EQ(countOf(j, std::string("tenter:") + other), 1);
        EXPECT_EQ(countOf(j, std::string("texit:") + other), 1);
        EXPECT_GE(countOf(j, std::string("tstay:") + other), 2) << "a stay for every step inside";
        EXPECT_EQ(countOf(j, std::string("center:") + other), 0) << "a trigger never reports collisions";
    }
    EXPECT_LT(tg.byId("ball")->transform().position().y, -1) << "a trigger does not block";
}

TEST_F(Contacts, RollingOverTheSeamsOfAnEdgeChainIsOneCollision) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ground","components":[{"type":"EdgeCollider","points":[[-20,0],[-15,0],[-10,0],[-5,0],[0,0],[5,0],[20,0]]},
          {"type":"ContactProbe"}]},
      {"id":"ball","position":[-14,0.26],"components":[{"type":"RigidBody","velocity":[6,0]},
          {"type":"CircleCollider","radius":0.25},{"type":"ContactProbe"}]}]})"));
    steps(150);  // 3 s: rolls across several seams
    // Confirms that the ball really crossed seams; otherwise a single enter would be no evidence.
    EXPECT_GT(tg.byId("ball")->transform().position().x, -5) << "rolled across the seams at -10 and -5";
    auto ball = contactsOf("ball");
    // Passing from one segment to the next swaps the touching piece of the chain, but both pieces
    // belong to one collider, so neither an exit nor a second enter may appear.
    EXPECT_EQ(countOf(ball, "center:ground"), 1);
    EXPECT_EQ(countOf(ball, "cexit:ground"), 0);
    // Of 150 steps, up to ten may pass without a stay, which covers the drop through the initial
    // 0.01 gap and the enter itself.
    EXPECT_GE(countOf(ball, "cstay:ground"), 140);
    EXPECT_EQ(contactsOf("ground").size(), ball.size()) << "the ground hears the same";

    // Throws the ball upward so that the contact really ends; three steps at speed 8 lift it by
    // almost half a unit.
    tg.get<RigidBody>("ball")->setVelocity({0, 8});
    steps(3);
    EXPECT_EQ(contactsOf("ball").back(), "cexit:ground");
    EXPECT_EQ(contactsOf("ground").back(), "cexit:ball");
}

TEST_F(Contacts, DisablingAShapeEndsItsContactsAndEnablingStartsThemAgain) {
    ASSERT_TRUE(tg.load(kBallInZone));
    steps(3);
    ASSERT_EQ(contactsOf("ball").front(), "tenter:zone");
    // Only the shape is switched off. The entity stays active, which is why it is still told about
    // the exit.
    tg.get<BoxCollider>("zone")->setEnabled(false);
    steps(1);
    EXPECT_EQ(contactsOf("ball").back(), "texit:zone");
    EXPECT_EQ(contactsOf("zone").back(), "texit:ball") << "the active entity of the disabled shape hears it too";
    // Remembers the journal length so that any extra message, of whatever kind, shows up as
    // growth.
    const size_t n = contactsOf("ball").size();
    steps(5);
    EXPECT_EQ(contactsOf("ball").size(), n) << "nothing while the shape is off";
    // The ball has not moved, so the contact must be found again from the overlap alone and
    // reported as a new enter.
    tg.get<BoxCollider>("zone")->setEnabled(true);
    steps(1);
    EXPECT_EQ(contactsOf("ball").back(), "tenter:zone");
}

TEST_F(Contacts, DeactivationEndsContactsAndOnlyTheActiveSideHearsIt) {
    ASSERT_TRUE(tg.load(kBallInZone));
    steps(3);
    // Unlike a disabled shape, a deactivated entity stops listening: its last entry remains the
    // stay from before, while the ball gets the exit.
    tg.byId("zone")->setActive(false);
    steps(1);
    EXPECT_EQ(contactsOf("ball").back(), "texit:zone");
    EXPECT_EQ(contactsOf("zone").back(), "tstay:ball") << "an inactive entity gets no contacts";
    tg.byId("zone")->setActive(true);
    steps(1);
    EXPECT_EQ(contactsOf("ball").back(), "tenter:zone");
    // Coming back counts as a new contact for both sides, including the one that never heard the
    // old contact end.
    EXPECT_EQ(contactsOf("zone").back(), "tenter:ball");
}

TEST_F(Contacts, DestructionEndsContactsWithAnExitToTheSurvivor) {
    // Both roles are tried, since the destroyed party may be the static trigger or the dynamic
    // body.
    for (auto [doomed, survivor] : {std::pair{"zone", "ball"}, std::pair{"ball", "zone"}}) {
        SCOPED_TRACE(doomed);
        // SetUp runs once per test, not per round, so each round clears the journal itself.
        ContactProbe::journal().clear();
        ASSERT_TRUE(tg.load(kBallInZone));
        steps(3);
        tg->destroy(tg.byId(doomed));
        steps(1);
        EXPECT_EQ(contactsOf(survivor).back(), std::string("texit:") + doomed);
        // Counted as well as checked for being last, so that a doubled exit would be caught.
        EXPECT_EQ(countOf(contactsOf(survivor), std::string("texit:") + doomed), 1);
        steps(3);
        EXPECT_EQ(contactsOf(survivor).back(), std::string("texit:") + doomed) << "and nothing after";
        EXPECT_EQ(tg.byId(doomed), nullptr);
    }
}

TEST_F(Contacts, SceneChangeSaysNothingToTheDepartingEntities) {
    ASSERT_TRUE(tg.load(kBallInZone));
    steps(3);
    // Replacing the scene removes both parties together, so there is no survivor to tell; even the
    // total number of entries must stay the same.
    const size_t n = ContactProbe::journal().size();
    ASSERT_TRUE(tg.load(R"({"entities":[]})", nullptr, "empty"));
    steps(2);
    EXPECT_EQ(ContactProbe::journal().size(), n);
}

// Box2D never pairs two non-dynamic bodies; doors, lifts and bosses moved by
// position must still reach their markers.
TEST_F(Contacts, BodiesMovedByPositionEnterAndLeaveStaticTriggers) {
    struct Case {
        const char* name;
        const char* mover;   // components of the moving entity
        const char* marker;  // components of the marker it passes
    };
    // The cases vary which side is the trigger and whether the mover has a body. None has a
    // dynamic body, so the overlaps have to be found without the physics engine's own pairs.
    const Case cases[] = {
        {"kinematic body into a static trigger", R"({"type":"RigidBody","bodyType":"kinematic"},{"type":"BoxCollider"})",
         R"({"type":"BoxCollider","isTrigger":true})"},
        {"shape without a body into a static trigger", R"({"type":"BoxCollider"})",
         R"({"type":"BoxCollider","isTrigger":true})"},
        {"kinematic trigger over a static shape", R"({"type":"RigidBody","bodyType":"kinematic"},{"type":"BoxCollider","isTrigger":true})",
         R"({"type":"BoxCollider"})"},
        {"static body with a trigger moved by position", R"({"type":"RigidBody","bodyType":"static"},{"type":"BoxCollider","isTrigger":true})",
         R"({"type":"BoxCollider","isTrigger":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactProbe::journal().clear();
        // Both entities get a probe, and the door also a mover that shifts its transform by 5
        // units per second.
        std::string scene = std::string(R"({"entities":[
          {"id":"marker","position":[3,0],"components":[)") + c.marker + R"(,{"type":"ContactProbe"}]},
          {"id":"door","components":[)" + c.mover + R"(,{"type":"PositionMover","velocity":[5,0]},{"type":"ContactProbe"}]}]})";
        ASSERT_TRUE(tg.load(scene));
        steps(75);  // 1.5 s at 5 m/s: from x 0 through the marker at 3 to 7.5
        for (auto [self, other] : {std::pair{"door", "marker"}, std::pair{"marker", "door"}}) {
            auto j = contactsOf(self);
            ASSERT_FALSE(j.empty()) << self;
            EXPECT_EQ(j.front(), std::string("tenter:") + other) << self;
            EXPECT_EQ(j.back(), std::string("texit:") + other) << self;
            // The pass must be noticed while it lasts, not just at its two ends.
            EXPECT_GE(countOf(j, std::string("tstay:") + other), 5) << self;
        }
        // The exact end position shows that the marker neither blocked nor slowed the door, even
        // where the marker is a solid shape.
        EXPECT_NEAR(tg.byId("door")->transform().position().x, 7.5f, 1e-3f);
    }
}

// Our own overlaps look again only at what moved since the last step: a body driven by its
// velocity moves, and one taken out of the simulation leaves (and comes back) with its pairs.
TEST_F(Contacts, OverlapsWithoutADynamicBodyFollowWhatMoves) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"marker","position":[3,0],"components":[{"type":"BoxCollider","isTrigger":true},{"type":"ContactProbe"}]},
      {"id":"far","position":[50,0],"components":[{"type":"BoxCollider","isTrigger":true},{"type":"ContactProbe"}]},
      {"id":"zombie","components":[{"type":"RigidBody","bodyType":"kinematic","velocity":[5,0]},{"type":"BoxCollider"},
          {"type":"ContactProbe"}]}]})"));
    steps(75);  // 1.5 s at 5 m/s: through the marker at 3 to 7.5
    auto j = contactsOf("zombie");
    EXPECT_EQ(countOf(j, "tenter:marker"), 1);
    EXPECT_EQ(countOf(j, "texit:marker"), 1);
    EXPECT_GE(countOf(j, "tstay:marker"), 5);
    // The path ends at x = 7.5, far from the marker at 50.
    EXPECT_TRUE(contactsOf("far").empty()) << "what it never reaches hears nothing";

    // Stopped inside the marker: it stays there every step while nothing moves.
    ContactProbe::journal().clear();
    RigidBody& body = *tg.get<RigidBody>("zombie");
    body.setVelocity({0, 0});
    // Placed at the marker's centre with no velocity, the body is moved once by position and then
    // rests.
    tg.byId("zombie")->transform().setPosition({3, 0});
    steps(10);
    EXPECT_EQ(countOf(contactsOf("zombie"), "tenter:marker"), 1);
    // Ten steps give one enter and nine stays: the step that reports an enter does not report a
    // stay as well, and the stays go on although nothing moves.
    EXPECT_EQ(countOf(contactsOf("zombie"), "tstay:marker"), 9);

    // Out of the simulation it leaves, and back in it enters again.
    ContactProbe::journal().clear();
    // The entity stays active and its shape enabled; only the body leaves the simulation, and that
    // alone must end the contact.
    body.setSimulated(false);
    steps(2);
    // Two steps are run so that an exit repeated on the second one would be counted.
    EXPECT_EQ(countOf(contactsOf("marker"), "texit:zombie"), 1);
    body.setSimulated(true);
    steps(2);
    EXPECT_EQ(countOf(contactsOf("marker"), "tenter:zombie"), 1);
}

// Box2D tests no pair of a static shape and a sleeping body: a halted boss must still see the
// marker laid over it, however the marker arrives.
TEST_F(Contacts, AStaticTriggerArrivingOverASleepingBodyIsEnteredAtTheNextStep) {
    const char* ways[] = {"activated", "enabled", "built"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ContactProbe::journal().clear();
        // Reloading for every way puts the boss back to sleep with both prepared markers switched
        // off, so just one marker arrives per round.
        ASSERT_TRUE(tg.load(R"({"entities":[
          {"id":"ground","position":[0,-0.5],"components":[{"type":"BoxCollider","size":[20,1]}]},
          {"id":"boss","position":[0,0.5],"components":[{"type":"RigidBody"},{"type":"BoxCollider"},{"type":"ContactProbe"}]},
          {"id":"inactive","active":false,"position":[0,0.5],"components":[{"type":"BoxCollider","isTrigger":true},{"type":"ContactProbe"}]},
          {"id":"disabled","position":[0,0.5],"components":[{"type":"BoxCollider","isTrigger":true,"enabled":false},{"type":"ContactProbe"}]}]})"));
        steps(60);
        // An awake body would be paired with the marker anyway, so the test has to stop here if
        // the boss has not fallen asleep.
        ASSERT_FALSE(tg.get<RigidBody>("boss")->isAwake()) << "the boss rests and sleeps";
        std::string marker = way;
        if (marker == "activated") {
            marker = "inactive";
            tg.byId(marker)->setActive(true);
        } else if (marker == "enabled") {
            marker = "disabled";
            tg.get<BoxCollider>(marker)->setEnabled(true);
        } else {
            // Position, trigger flag and components are set first and the entity goes live last,
            // so it joins the simulation complete and already in place over the boss.
            marker = "built";
            Entity& e = tg->createEntity(marker);
            e.transform().setPosition({0, 0.5f});
            e.add<BoxCollider>().isTrigger = true;
            e.add<ContactProbe>();
            tg->makeLive({&e});
        }
        steps(1);
        // One step must suffice, and both sides must hear the enter exactly once.
        EXPECT_EQ(countOf(contactsOf("boss"), "tenter:" + marker), 1);
        EXPECT_EQ(countOf(contactsOf(marker), "tenter:boss"), 1);
    }
}

TEST_F(Contacts, SceneryThatNeverMovesDoesNotTriggerItself) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ground","components":[{"type":"BoxCollider","size":[10,1]},{"type":"ContactProbe"}]},
      {"id":"marker","components":[{"type":"BoxCollider","isTrigger":true},{"type":"ContactProbe"}]}]})"));
    // The two shapes overlap at the origin from the start, yet neither has moved or has a body, so
    // not even an enter is expected.
    steps(10);
    EXPECT_TRUE(ContactProbe::journal().empty());
}

TEST_F(Contacts, AKinematicBodyStillInAStaticTriggerStaysInIt) {
    // Made kinematic inside the handler: Box2D drops the contact, our own overlap takes it over.
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"zone","components":[{"type":"BoxCollider","size":[4,2],"isTrigger":true},{"type":"ContactProbe"},
          {"type":"ContactMutator","action":"kinematicOther"}]},
      {"id":"ball","position":[0,1.5],"components":[{"type":"RigidBody","velocity":[0,-1]},
          {"type":"CircleCollider","radius":0.25},{"type":"ContactProbe"}]}]})"));
    // The ball's lower edge starts at 1.25 and the zone's top is at 1, so it enters early in these
    // 30 steps and spends the rest inside as a kinematic body.
    steps(30);
    auto j = contactsOf("ball");
    EXPECT_EQ(countOf(j, "tenter:zone"), 1);
    // Handing the pair from one detection to the other must be invisible to listeners: no exit,
    // and no second enter.
    EXPECT_EQ(countOf(j, "texit:zone"), 0);
    EXPECT_EQ(j.back(), "tstay:zone");
    EXPECT_EQ(tg.get<RigidBody>("ball")->velocity(), Vec2(0, 0)) << "made kinematic, it stopped";
}

// Each handler does one thing to the world while contacts are being delivered.
TEST_F(Contacts, HandlersMayChangeTheWorldWhileContactsAreDelivered) {
    // The zone carries the handler and acts when the ball enters. Expectations depend on who is
    // told first: the zone hears the enter before the ball, so a ball destroyed or deactivated by
    // the handler has heard nothing, while the zone still gets the exit.
    struct Case {
        const char* action;
        // The last contact each side hears once things settle; "-" for nothing at all.
        const char* ballHears;
        // A zone that destroys or deactivates itself ends on the enter, since it is gone or
        // inactive when the exit is due. One that merely disables its shape still hears the exit.
        const char* zoneHears;
    };
    const Case cases[] = {
        {"destroyOther", "-", "texit:ball"},  // doomed before its turn to hear the enter
        {"destroySelf", "texit:zone", "tenter:ball"},
        {"deactivateOther", "-", "texit:ball"},
        {"deactivateSelf", "texit:zone", "tenter:ball"},
        {"disableOwnShape", "texit:zone", "texit:ball"},
        {"disableOtherShape", "texit:zone", "texit:ball"},
        {"teleportOther", "texit:zone", "texit:ball"},
        {"spawn", "tstay:zone", "tstay:proto~1"},
        {"activateTarget", "tstay:hidden", "tstay:ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ContactProbe::journal().clear();
        // One scene serves all the actions: the prototype waits far away at (100, 100) for the
        // spawn case, and the hidden trigger lies inactive on the ball's position for the
        // activation case.
        std::string scene = std::string(R"({"entities":[
          {"id":"zone","components":[{"type":"BoxCollider","size":[4,2],"isTrigger":true},{"type":"ContactProbe"},
              {"type":"ContactMutator","action":")") + c.action + R"(","spawnWhat":"#proto","target":"#hidden"}]},
          {"id":"proto","position":[100,100],"components":[{"type":"RigidBody","gravityScale":0},
              {"type":"CircleCollider","radius":0.1}]},
          {"id":"ball","position":[1.5,0],"components":[{"type":"RigidBody","gravityScale":0},
              {"type":"CircleCollider","radius":0.25},{"type":"ContactProbe"}]},
          {"id":"hidden","position":[1.5,0],"active":false,"components":[{"type":"CircleCollider","radius":0.5,"isTrigger":true},
              {"type":"ContactProbe"}]}]})";
        ASSERT_TRUE(tg.load(scene));
        // Six steps leave time for the enter, the change made by the handler and any exit that
        // follows from it.
        steps(6);
        auto ball = contactsOf("ball");
        auto zone = contactsOf("zone");
        // An empty journal is turned into the "-" used in the table, which also avoids reading the
        // last element of an empty list.
        auto last = [](const std::vector<std::string>& j) { return j.empty() ? std::string("-") : j.back(); };
        EXPECT_EQ(last(ball), c.ballHears);
        EXPECT_EQ(last(zone), c.zoneHears);
        EXPECT_EQ(countOf(zone, "tenter:ball"), 1);
        // An upper limit rather than an exact count, because in some cases the ball hears no exit
        // at all.
        EXPECT_LE(countOf(ball, "texit:zone"), 1);
    }
}

}  // namespace

namespace {

TEST_F(Contacts, ShapesOfChildrenWithoutABodyArePartsOfTheirParent) {
    // The head has no body of its own, so its shape belongs to the zombie's body although it
    // overlaps the zombie's box. Its probe still listens separately from the parent's.
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ground","components":[{"type":"BoxCollider","size":[20,1]}]},
      {"id":"zombie","position":[0,1],"components":[{"type":"RigidBody"},{"type":"BoxCollider"},{"type":"ContactProbe"}],
       "children":[{"id":"head","position":[0,0.4],"components":[{"type":"BoxCollider","size":[0.8,0.5],"isTrigger":true},
                    {"type":"ContactProbe"}]}]},
      {"id":"ball","position":[0,4],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25},
          {"type":"ContactProbe"}]}]})"));
    tg.frames(60, kStep);
    EXPECT_EQ(countOf(contactsOf("zombie"), "tenter:head"), 0) << "its own head is no contact";
    EXPECT_EQ(countOf(contactsOf("head"), "tenter:zombie"), 0);
    EXPECT_EQ(countOf(contactsOf("head"), "tenter:ball"), 1) << "the ball falling on it is";
    // The same falling ball is reported twice by kind: as a trigger to the head and as a collision
    // to the zombie, each going to the entity that owns the shape touched.
    EXPECT_EQ(countOf(contactsOf("zombie"), "center:ball"), 1);
}

}  // namespace
