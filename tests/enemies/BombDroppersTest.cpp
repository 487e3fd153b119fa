// The bomb droppers: a drive only the scene sets, the hard side hit and its
// hearts, the stomp that leaves a bomb where the zombie was, and clonezom4
// opening its arena lock once.
//
// This file must not see <fcntl.h>: the door classes are named like the C library's open.

#include <gtest/gtest.h>

#include "enemies/BombDroppers.h"
#include "enemies/ZombieScene.h"
#include "mechanisms/Doors.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "triggers/ArenaLocks.h"

using namespace zombietest;

namespace {

// The text begins with a comma because it is appended to the fields of the zombie's component;
// extra fields passed to `dropper` need the same.
const char* bombFields = R"(,"blasteffects":"#blast","bomb":"#bombproto")";
const std::string bombProto = R"(,{"id":"bombproto","tag":"bomb","position":[40,40]})";

// The copies of the bomb prototype, wherever they stand.
std::vector<rs::Vec3> bombs(TestGame& tg) {
    std::vector<rs::Vec3> at;
    // The prototype carries the same tag as its copies, so it is left out by id; without that an
    // untouched level would already count one bomb.
    for (rs::Entity* e : tg->findAllTagged("bomb"))
        if (e->id() != "bombproto") at.push_back(e->transform().position());
    return at;
}

ZombieDef dropper(const char* type, std::string extraFields = "", std::string entities = "") {
    return {.type = type, .fields = bombFields + extraFields, .blast = false, .moveforce = 5,
            .entities = bombProto + entities};
}

struct Member {
    const char* type;
    int hearts;  // taken by a side hit
};

const Member members[] = {{"clonezom3", 2}, {"bombzombie4", 1}, {"clonezom4", 2}};

class Dropper : public ::testing::TestWithParam<Member> {};

TEST_P(Dropper, ASideHitThrowsTheBallHardAndTakesItsHearts) {
    // Each side gets a game of its own, so the first hit's force, lost hearts and timers cannot
    // leak into the second.
    for (float dx : {-1.5f, 1.5f}) {
        TestGame tg;
        ASSERT_TRUE(tg.load(zombieLevel(dropper(GetParam().type))));
        tg.frames(2);  // the ball is known after 0.01 s
        placeBall(tg, dx);
        ballMeetsZombie(tg, /*grounded=*/true);
        EXPECT_EQ(ballForce(tg), rs::Vec2(dx < 0 ? -4500.0f : 4500.0f, 1000)) << dx;
        // The hearts go shortly after the hit, not in the same call. From 3 lives a member that
        // takes 2 leaves 1, and `bombzombie4` leaves 2.
        tg.seconds(0.35);
        EXPECT_EQ(tg.store().get("life1"), 3 - GetParam().hearts) << dx;
        EXPECT_NE(tg.byId("zombie"), nullptr) << "walks on";
    }
}

TEST_P(Dropper, AStompBouncesHigherAndLeavesABombWhereTheZombieDied) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(dropper(GetParam().type))));
    tg.frames(2);
    // 9 is merely a value different from 0, so the 0 expected below proves that the kill wrote to
    // the ball's animator.
    tg.get<rs::Animator>("ball")->setInteger("pstate", 9);
    placeBall(tg, -1.5f, 1);
    ballMeetsZombie(tg, /*grounded=*/false);
    EXPECT_EQ(ballForce(tg), rs::Vec2(0, 4000));
    EXPECT_TRUE(at(tg, "blast").activeSelf()) << "blasteffects";
    EXPECT_EQ(zombieAnim(tg).getInteger("zstate"), 2);
    EXPECT_EQ(played(tg, "zdie"), 1);
    EXPECT_EQ(tg.get<rs::Animator>("ball")->getInteger("pstate"), 0) << "the manager heard of the kill at once";

    // The bomb lands where the zombie is at that moment.
    tg.seconds(0.45);
    EXPECT_TRUE(bombs(tg).empty());
    EXPECT_TRUE(tg.get<rs::Sprite>("zombie")->isEnabled());
    // The place is noted at 0.45 s and the bomb, due at 0.5 s, is compared with it at 0.55 s. The
    // tolerance of 1e-4 works because this scene sets neither `mu` nor `mn`, so nothing drives the
    // zombie in between.
    const rs::Vec3 where = at(tg, "zombie").transform().position();
    tg.seconds(0.1);
    ASSERT_EQ(bombs(tg).size(), 1u);
    EXPECT_NEAR(bombs(tg)[0].x, where.x, 1e-4);
    EXPECT_NEAR(bombs(tg)[0].y, where.y, 1e-4);
    EXPECT_FALSE(tg.get<rs::Sprite>("zombie")->isEnabled());
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("zombie")->isEnabled());
    EXPECT_EQ(tg.store().get("star"), 1);

    // This reaches 1.05 s after the stomp, just past the removal due at 1 s. `clonezom4` has to
    // survive it even though this level gives it no lock.
    tg.seconds(0.5);
    const bool guardsALock = std::string(GetParam().type) == "clonezom4";
    EXPECT_EQ(tg.byId("zombie") != nullptr, guardsALock) << "removed half a second after its bomb, unless it holds a lock";
    EXPECT_EQ(bombs(tg).size(), 1u) << "the bomb outlives its zombie";
}

INSTANTIATE_TEST_SUITE_P(Members, Dropper, ::testing::ValuesIn(members),
                         [](const auto& info) { return std::string(info.param.type); });

// Only the scene sets the drive; start shows -1 except bombzombie4, which shows the scene's way.
TEST(BombDroppers, DriveAndLookComeFromTheScene) {
    struct Case {
        const char* type;
        const char* flags;
        float force;
        float aspeed;
    };
    // `mu` drives with +5 and `mn` with -5, and with neither there is no force. For `bombzombie4`
    // the expected `aspeed` has the opposite sign to the drive: force 5 goes with -1, force -5
    // with 1, and 0 with 0.
    for (Case c : {Case{"clonezom3", "", 0, -1}, Case{"clonezom3", R"(,"mn":true)", -5, -1},
                   Case{"clonezom4", R"(,"mu":true)", 5, -1}, Case{"bombzombie4", "", 0, 0},
                   Case{"bombzombie4", R"(,"mu":true)", 5, -1}, Case{"bombzombie4", R"(,"mn":true)", -5, 1}}) {
        TestGame tg;
        ASSERT_TRUE(tg.load(zombieLevel(dropper(c.type, c.flags))));
        tg.frames(3);
        const std::string what = std::string(c.type) + c.flags;
        EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(c.force, 0)) << what;
        EXPECT_EQ(zombieAnim(tg).getFloat("aspeed"), c.aspeed) << what;
    }
}

TEST(BombDroppers, DestroyDropsTheBombWithoutABlast) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(dropper("clonezom3", R"(,"mu":true)"))));
    tg.frames(2);
    // Calling `destroy` directly, with no contact, separates the death itself from the stomp: the
    // blast stays off, but the bomb and the removal still follow.
    tg.get<clonezom3>("zombie")->destroy();
    EXPECT_FALSE(at(tg, "blast").activeSelf());
    tg.frames(2);
    EXPECT_EQ(tg.get<rs::RigidBody>("zombie")->lastStepForce(), rs::Vec2(5, 0)) << "destroy keeps the drive";
    // Together with the two frames above this passes the half second to the bomb, and the next 0.5
    // s passes the half second from bomb to removal.
    tg.seconds(0.55);
    EXPECT_EQ(bombs(tg).size(), 1u);
    tg.seconds(0.5);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

TEST(BombDroppers, NoBombTemplateStillKillsTheZombie) {
    TestGame tg;
    // Neither a bomb nor a blast effect is named here, so both references are empty when the stomp
    // comes. The death must still run through to the removal.
    ASSERT_TRUE(tg.load(zombieLevel({.type = "clonezom3", .blast = false})));
    tg.frames(2);
    ballMeetsZombie(tg, false);
    tg.seconds(1.1);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
}

// ---- the lock keeper -------------------------------------------------------------------

const std::string arena = R"(,
        {"id":"lock","layer":"Trigger","position":[-30,0],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2]},
            {"type":"blockins1","myopenscript1":"#left","myopenscript2":"#right"}]},
        {"id":"left","position":[-33,3],"components":[{"type":"open","t1":"#leftup","t2":"#leftdown","step":0.2}]},
        {"id":"right","position":[-27,3],"components":[{"type":"open","t1":"#rightup","t2":"#rightdown","step":0.2}]},
        {"id":"leftup","position":[-33,3]},{"id":"leftdown","position":[-33,0]},
        {"id":"rightup","position":[-27,3]},{"id":"rightdown","position":[-27,0]})";

// Packs both doors into one number, the left as tens and the right as units, so one comparison
// checks the pair. 22 means both are shut and 11 both open; 12 or 21 would reveal that just one of
// them moved.
int doors(TestGame& tg) { return tg.get<Door>("left")->isopen * 10 + tg.get<Door>("right")->isopen; }

TEST(clonezom4, ItsDefeatOpensTheArenaLockThreeSecondsAfterItsBombAndItStaysBehind) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(dropper("clonezom4", R"(,"myblock":"#lock")", arena))));
    tg.frames(2);
    // The lock shuts its doors when the ball enters it. Without this contact there would be no
    // change from 22 to 11 to observe later.
    at(tg, "lock").deliverContact(rs::Entity::Contact::TriggerEnter, at(tg, "ball"));
    ASSERT_EQ(doors(tg), 22) << "the ball is shut in";

    ballMeetsZombie(tg, /*grounded=*/false);
    tg.seconds(0.2);
    // Once dead it stays dead: neither a second stomp nor destroy starts another death.
    ballMeetsZombie(tg, false);
    tg.get<clonezom4>("zombie")->destroy();
    EXPECT_EQ(played(tg, "zdie"), 1);

    // Times since the first stomp: 0.2 + 0.35 = 0.55 s, just after the bomb at 0.5 s; then 3.45 s
    // with the doors still shut; then 3.55 s, past the opening due at 3.5 s.
    tg.seconds(0.35);
    EXPECT_EQ(bombs(tg).size(), 1u);
    tg.seconds(2.9);
    EXPECT_EQ(doors(tg), 22);
    tg.seconds(0.1);
    EXPECT_EQ(doors(tg), 11) << "3 s after the bomb";
    // The long wait gives a second death, a late bomb or a return of sprite and collider time to
    // show up. The zombie must still exist for its components to be read below.
    tg.seconds(5);
    EXPECT_EQ(bombs(tg).size(), 1u) << "one death, one bomb";
    ASSERT_NE(tg.byId("zombie"), nullptr);
    EXPECT_FALSE(tg.get<rs::Sprite>("zombie")->isEnabled());
    EXPECT_FALSE(tg.get<rs::PolygonCollider>("zombie")->isEnabled()) << "switched off for good, never back on";
    EXPECT_EQ(doors(tg), 11);
}

TEST(clonezom4, WithoutALockItJustStaysBehind) {
    TestGame tg;
    ASSERT_TRUE(tg.load(zombieLevel(dropper("clonezom4"))));
    tg.frames(2);
    ballMeetsZombie(tg, false);
    // 5 s goes well past the 3.5 s at which a lock would be opened, so the missing `myblock` is
    // met at that step and must do no harm.
    tg.seconds(5);
    EXPECT_NE(tg.byId("zombie"), nullptr);
    EXPECT_EQ(bombs(tg).size(), 1u);
}

}  // namespace
