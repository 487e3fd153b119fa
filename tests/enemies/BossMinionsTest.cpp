// The world-3 boss's minions: the restart of their halted boss as they are removed,
// their icon taken at the stomp, and the short wait before they know the ball.

#include <gtest/gtest.h>

#include "bosses/HaltingBosses.h"
#include "enemies/BossMinions.h"
#include "enemies/ZombieScene.h"

using namespace zombietest;

namespace {

// The minion (the scene's "zombie") beside a halted world-3 boss far away: its markers
// and shell as the stomp left them, and the boss's icon that the minion stands for.
std::string minionLevel(const std::string& type, bool mr, bool ml) {
    ZombieDef d;
    d.type = type;
    d.fields = R"(,"boss3":"#boss/bosslevel3","left":"#lb","right":"#rb","antiground":"#shell","heart":"#icon")";
    d.entities = std::string(R"(,
        {"id":"boss","position":[0,40],"components":[
            {"type":"RigidBody","gravityScale":0,"linearDrag":3},
            {"type":"PolygonCollider","points":[[-1,-1],[1,-1],[1,1],[-1,1]]},
            {"type":"Animator","enabled":false},{"type":"AudioSource"},
            {"type":"bosslevel3","moveforce":0,"mu":false,"mr":)") +
                 (mr ? "true" : "false") + R"(,"ml":)" + (ml ? "true" : "false") + R"(,"orgzom":"#boss"}]},
        {"id":"lb","tag":"lb","active":false,"position":[-60,60]},
        {"id":"rb","tag":"rb","active":false,"position":[60,60]},
        {"id":"shell","position":[0,80]},
        {"id":"icon","position":[0,90]})";
    return zombieLevel(d);
}

bosslevel3& boss(TestGame& tg) { return *tg.get<bosslevel3>("boss"); }

// The boss halted, as a stomp leaves it (its start set `mu`).
void halt(TestGame& tg) {
    bosslevel3& b = boss(tg);
    b.mu = b.mn = false;
    b.moveforce = 0;
    tg.get<rs::Animator>("boss")->setEnabled(false);
}

struct RestartCase {
    const char* name;
    const char* member;
    bool mr, ml;
};

class MinionRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(MinionRestart, RemovedASecondAfterItsStompItRestartsTheBossInItsRememberedDirection) {
    const RestartCase c = GetParam();
    TestGame tg;
    ASSERT_TRUE(tg.load(minionLevel(c.member, c.mr, c.ml)));
    tg.seconds(0.3);
    halt(tg);
    placeBall(tg, 0, 1.5);
    ballMeetsZombie(tg, /*grounded=*/false);
    EXPECT_FALSE(at(tg, "icon").activeSelf()) << "the stomp takes the minion's icon";

    tg.seconds(0.9);
    EXPECT_EQ(boss(tg).moveforce, 0) << "halted while the minion dies";
    EXPECT_FALSE(at(tg, "lb").activeSelf());
    ASSERT_NE(tg.byId("zombie"), nullptr);

    tg.seconds(0.15);
    EXPECT_EQ(tg.byId("zombie"), nullptr);
    const bosslevel3& b = boss(tg);
    EXPECT_EQ(b.mu, c.mr);
    EXPECT_EQ(b.mn, c.ml);
    EXPECT_EQ(b.moveforce, 23);
    EXPECT_TRUE(tg.get<rs::Animator>("boss")->isEnabled());
    EXPECT_TRUE(at(tg, "lb").activeSelf());
    EXPECT_TRUE(at(tg, "rb").activeSelf());
    EXPECT_FALSE(at(tg, "shell").activeSelf());
    tg.frames(1, 0.02);
    const rs::Vec2 pushed = tg.get<rs::RigidBody>("boss")->lastStepForce();
    EXPECT_EQ(pushed, rs::Vec2((c.mr ? 23.0f : 0.0f) - (c.ml ? 23.0f : 0.0f), 0))
        << "with no direction remembered it stays put";
}

INSTANTIATE_TEST_SUITE_P(
    Minions, MinionRestart,
    ::testing::Values(RestartCase{"Level3ZombieRight", "level3zombie", true, false},
                      RestartCase{"Level3ZombieLeft", "level3zombie", false, true},
                      RestartCase{"SpikeZombieRight", "spikezombiescript", true, false},
                      RestartCase{"SpikeZombieNoneRemembered", "spikezombiescript", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Minions, KnowTheBallAFifthOfASecondAfterTheyAppear) {
    for (const char* member : {"level3zombie", "spikezombiescript"}) {
        SCOPED_TRACE(member);
        TestGame tg;
        ASSERT_TRUE(tg.load(minionLevel(member, true, false)));
        placeBall(tg, -2);
        tg.seconds(0.15);
        ballMeetsZombie(tg, /*grounded=*/true);
        EXPECT_EQ(ballForce(tg), rs::Vec2(0, 0)) << "too early";
        tg.seconds(0.1);
        ballMeetsZombie(tg, /*grounded=*/true);
        EXPECT_EQ(ballForce(tg), rs::Vec2(-4500, 1500));
        EXPECT_TRUE(at(tg, "icon").activeSelf()) << "a side hit takes no icon";
    }
}

}  // namespace
