// Every checkpoint flag of every shipped level, restored after a death, as a player
// meets it: the ball is put back beside the flag, so the flag plays its sound once and
// stays armed (touched again, it records the current stars), and the ball rests there
// safely, on the ground, without a hit. (Where a respawn point may stand is one of the
// level rules of tests/app/LevelContentTest.cpp.)

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Game.h"
#include "play/Checkpoints.h"
#include "play/GameManger.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

std::vector<std::string> shippedLevels() {
    std::ifstream in(RS_SOURCE_DIR "/assets/scenes/build.json");
    std::stringstream ss;
    ss << in.rdbuf();
    std::vector<std::string> out;
    const nlohmann::json list = nlohmann::json::parse(ss.str());
    for (const auto& s : list["scenes"])
        if (s.get<std::string>().rfind("ilevel", 0) == 0) out.push_back(s.get<std::string>());
    return out;
}

int sounds(TestGame& tg, const std::string& clip) {
    int n = 0;
    for (const std::string& line : tg->trace().lines()) n += line.find(" sound " + clip + " ") != std::string::npos;
    return n;
}

class Respawn : public ::testing::TestWithParam<std::string> {};

TEST_P(Respawn, EachFlagPutsTheBallBackBesideItSafeAndStaysArmed) {
    const std::string level = GetParam();
    for (int value : {1, 2}) {
        SCOPED_TRACE("checkpointvalue " + std::to_string(value));
        TestGame tg;
        const std::string copy = value == 1 ? "counterc1" : "counterc2";
        tg.store().set("totallives", 3);
        tg.store().set("checkpointvalue", value);
        tg.store().set(copy, 6);
        std::string error;
        ASSERT_TRUE(tg.loadFile(level, &error)) << error;
        CheckpointFlag* flag = nullptr;
        for (const auto& e : tg->scene().entities()) {
            CheckpointFlag* f = value == 1 ? static_cast<CheckpointFlag*>(e->get<myflag>()) : e->get<myflag1>();
            if (f) flag = f;
        }
        if (!flag) continue;  // a level without this flag
        rs::Entity* respawn = tg->findTagged(value == 1 ? "T1" : "T2");
        ASSERT_NE(respawn, nullptr) << "the flag's respawn point";
        tg.seconds(2.0);
        rs::Entity* ball = tg->findTagged("p");
        ASSERT_NE(ball, nullptr);
        const rs::Vec2 at = respawn->transform().position().xy();
        EXPECT_EQ(sounds(tg, "checkpoint"), 1) << "the restore plays the sound once; the ball is not in the flag";
        EXPECT_TRUE(flag->fristtime) << "a restored flag stays armed";
        EXPECT_EQ(tg.store().get("star"), 6);
        EXPECT_EQ(tg.store().get("life1"), 3) << "nothing hits the ball where it is put back";
        EXPECT_FALSE(tg.get<GameManger>("GameManger")->myfristtime) << "nor kills it";
        EXPECT_TRUE(ball->get<CatControl>()->istouchingground) << "it stands on the ground";
        EXPECT_NEAR(ball->transform().position().x, at.x, 0.5f) << "and stays where it was put";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Respawn, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return info.param; });

}  // namespace
