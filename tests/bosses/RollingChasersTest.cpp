// The rolling chasers push their body toward the ball's side and roll; the pulsed
// member pushes upward every 2 s whatever there is.

#include <gtest/gtest.h>

#include <ostream>

#include "bosses/ChaserScene.h"
#include "bosses/RollingChasers.h"
#include "platform/core/Reflect.h"
#include "platform/physics/RigidBody.h"

using namespace chasertest;

namespace {

struct Chaser {
    const char* type;
    const char* flag;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Chaser. Failures
// then show the type's name instead of raw bytes.
void PrintTo(const Chaser& m, std::ostream* os) { *os << m.type; }
// The two members that chase through the shared RollingChaser behaviour. The pulsed one ignores
// the ball and has tests of its own.
const Chaser chasers[] = {{"aimovetowardplayer", "thistime"}, {"aimovetowardplayer1", "mybool"}};

// The speed is text and goes into the level as written, which lets a test try a value such as 2.5.
// The heavy drag keeps the body slow, so a ball placed three units away stays on its side while
// the steps run.
std::string chaser(const char* type, const char* speed = "40") {
    return R"({"id":"chaser","position":[0,0],"components":[
        {"type":"RigidBody","gravityScale":0,"linearDrag":100},{"type":"CircleCollider","radius":0.5},
        {"type":")" + std::string(type) + R"(","speed":)" + speed + "}]}";
}

class Chase : public ::testing::TestWithParam<Chaser> {
protected:
    void SetUp() override { ASSERT_TRUE(tg.load(level(chaser(GetParam().type)), &error)) << error; }
    rs::RigidBody& body() { return *tg.get<rs::RigidBody>("chaser"); }
    float turned() { return at(tg, "chaser").transform().rotation(); }
    // Fetched by the base type, so the same tests can read found on either member.
    RollingChaser& behaviour() { return *tg.get<RollingChaser>("chaser"); }
    TestGame tg;
    std::string error;
};

TEST_P(Chase, WaitsATenthOfASecondThenPushesTowardTheBallsSideAndRolls) {
    // Four steps end at 0.08 s, before the tenth of a second is over, and the two below reach 0.12
    // s.
    steps(tg, 4);  // 0.08 s
    EXPECT_FALSE(behaviour().found);
    EXPECT_EQ(body().lastStepForce(), rs::Vec2(0, 0));
    steps(tg, 2);
    EXPECT_TRUE(behaviour().found);

    struct Side {
        float ballX;
        float force;
        float turn;  // degrees over 10 steps: clockwise while going right
    };
    for (const Side& s : {Side{-3, -40, 9}, Side{3, 40, -9}}) {
        SCOPED_TRACE(s.ballX);
        // The chaser has moved since the last round, so the ball is placed relative to its present
        // position.
        const float chaserX = at(tg, "chaser").transform().position().x;
        place(tg, "ball", {chaserX + s.ballX, 0, 0});
        const float before = turned();
        steps(tg, 10);
        EXPECT_EQ(body().lastStepForce(), rs::Vec2(s.force, 0));
        // Ten steps of 0.9 degrees each, with the sign opposite to the force.
        EXPECT_NEAR(turned() - before, s.turn, 1e-3);
    }
}

TEST_P(Chase, LevelWithTheBallInXItNeitherPushesNorTurns) {
    // Lets the ball be found first. Otherwise the zero force below could come from the opening
    // wait instead of the equal x.
    steps(tg, 10);
    rs::Entity& self = at(tg, "chaser");
    self.transform().setPosition({0, 0, 0});
    place(tg, "ball", {0, 3, 0});  // straight above
    const float before = turned();
    steps(tg, 1);
    EXPECT_EQ(body().lastStepForce(), rs::Vec2(0, 0));
    EXPECT_FLOAT_EQ(turned(), before);
}

TEST_P(Chase, WithoutABallItDoesNothing) {
    TestGame alone;
    ASSERT_TRUE(alone.load(R"({"entities":[)" + chaser(GetParam().type) + "]}", &error)) << error;
    // 0.4 s, four times the opening wait, so a chaser that merely started late would be caught.
    steps(alone, 20);
    EXPECT_EQ(alone.get<rs::RigidBody>("chaser")->lastStepForce(), rs::Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Members, Chase, ::testing::ValuesIn(chasers),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(aimovetowardplayer1, SwitchedOffItPushesNothingThoughItsFlagStaysAndItsOwnerCanStillStepIt) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(level(chaser("aimovetowardplayer1")), &error)) << error;
    steps(tg, 10);
    auto& c = *tg.get<aimovetowardplayer1>("chaser");
    c.setEnabled(false);
    steps(tg, 5);
    // Disabling stops the stepping but does not reset the chase, so the flag cannot be used to
    // tell whether the behaviour is running.
    EXPECT_TRUE(c.mybool);
    EXPECT_EQ(tg.get<rs::RigidBody>("chaser")->lastStepForce(), rs::Vec2(0, 0));

    // Its owner's call is one step of the chase.
    ASSERT_TRUE(rs::invokeOperation(c, "myfallow"));
    // The call comes outside a physics step, so its force is still pending in the body rather than
    // in the last step's record.
    EXPECT_EQ(tg.get<rs::RigidBody>("chaser")->pendingForce(), rs::Vec2(-40, 0));
}

TEST(aimovetowardplayer2, PushesUpwardForOneStepEveryTwoSecondsWithOrWithoutABall) {
    for (bool withBall : {true, false}) {
        SCOPED_TRACE(withBall);
        TestGame tg;
        std::string error;
        const std::string pulsed = chaser("aimovetowardplayer2", "500");
        ASSERT_TRUE(tg.load(withBall ? level(pulsed) : R"({"entities":[)" + pulsed + "]}", &error)) << error;
        std::vector<double> pushes;
        // 260 steps of 0.02 s cover the pushes at 2.04 and 4.04 s and stop short of a third at
        // 6.04 s, so exactly two are expected. All other steps must show no force.
        for (int i = 0; i < 260; ++i) {  // 5.2 s
            steps(tg, 1);
            const rs::Vec2 f = tg.get<rs::RigidBody>("chaser")->lastStepForce();
            if (f != rs::Vec2(0, 0)) {
                EXPECT_EQ(f, rs::Vec2(0, 500));
                pushes.push_back(tg->time().time);
            }
        }
        ASSERT_EQ(pushes.size(), 2u);
        // Its start runs in the first frame (0.02 s); each push is the step after the wait.
        EXPECT_NEAR(pushes[0], 0.02 + 2 + 0.02, 1e-6);
        // Measured from push to push the interval is a plain 2 s: the extra step after the wait
        // counts once, not once per round.
        EXPECT_NEAR(pushes[1] - pushes[0], 2, 1e-6);
    }
}

TEST(aimovetowardplayer2, ItsSpeedIsAWholeNumber) {
    TestGame tg;
    std::string error;
    // A fraction makes the whole load fail instead of being rounded, and the error has to name the
    // entity so that the level's author can find it.
    EXPECT_FALSE(tg.load(level(chaser("aimovetowardplayer2", "2.5")), &error));
    EXPECT_NE(error.find("chaser"), std::string::npos) << error;
}

}  // namespace
