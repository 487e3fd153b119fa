// What a finished level tells the player: the level-complete card (the marks the run earned,
// its stars out of 15, its time and the best time), the best time kept per level, the attempt's
// time across a checkpoint restart, and the HUD's star count.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/GameManger.h"
#include "play/LevelCard.h"
#include "play/LevelScene.h"
#include "play/LevelTime.h"
#include "play/StarCount.h"

using namespace rs::test;
using namespace rs::test::levelscene;

namespace {

// The level manager with the shipped card, and a "hud" for the card to cover.
void loadCardLevel(TestGame& tg) {
    std::string err;
    ASSERT_TRUE(tg.load(levelScene(R"({"id":"hud"},{"id":"card","template":"@levelcard"})", R"(,"levelcard":"#card/LevelCard")"),
                        &err))
        << err;
    tg.frames(1);
}

std::string text(TestGame& tg, const std::string& id) { return tg.get<rs::Text>(id)->text; }

int marksLit(TestGame& tg) {
    const LevelCard* card = tg.get<LevelCard>("card");
    int n = 0;
    for (const char* m : {"card.mark1", "card.mark2", "card.mark3"}) n += tg.get<rs::Image>(m)->color == card->earned;
    return n;
}

GameManger& gm(TestGame& tg) { return *tg.get<GameManger>("gm"); }

}  // namespace

TEST(LevelCard, ShowsTheMarksTheRunEarnedItsStarsAndItsTime) {
    const struct {
        int stars, marks;
        const char* shown;
    } cases[] = {{4, 0, "4 / 15 stars"}, {5, 1, "5 / 15 stars"}, {10, 2, "10 / 15 stars"}, {15, 3, "15 / 15 stars"},
                 {30, 3, "15 / 15 stars"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        TestGame tg;
        tg.store().set("level3", 3);  // an earlier rating does not make this run's marks
        loadCardLevel(tg);
        EXPECT_FALSE(tg.byId("card")->activeSelf()) << "hidden while the level is played";
        tg.seconds(2);
        tg.store().set("star", c.stars);
        gm(tg).levelcomplete();
        EXPECT_TRUE(tg.byId("card")->activeSelf());
        EXPECT_FALSE(tg.byId("hud")->activeSelf()) << "the card covers the HUD";
        EXPECT_EQ(tg.get<LevelCard>("card")->marksShown(), c.marks);
        EXPECT_EQ(marksLit(tg), c.marks);
        EXPECT_EQ(text(tg, "card.stars"), c.shown);
        const int32_t ms = tg.store().get("level3besttime");
        EXPECT_NEAR(ms, 2000, 40) << "two seconds of play";
        EXPECT_EQ(text(tg, "card.time"), "Time " + play::formatLevelTime(ms));
        EXPECT_EQ(text(tg, "card.best"), "First finish!");
        tg.seconds(2.4);
        EXPECT_TRUE(tg.byId("card")->activeInHierarchy()) << "shown through the wait before the next scene";
    }
}

TEST(LevelCard, TheBestTimeIsOnlyEverLoweredAndTheCardSaysHowTheRunCompares) {
    const struct {
        int32_t before;  // the best time kept, ms; 0 none yet
        int32_t after;
        const char* says;
    } cases[] = {{0, 1500, "First finish!"},
                 {9000, 1500, "New best time! (was 0:09.00)"},
                 {1000, 1000, "Best 0:01.00"},
                 {-5, 1500, "First finish!"}};  // a value the game never writes counts as none
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TestGame tg;
        tg.store().set("level3besttime", c.before);
        loadCardLevel(tg);
        tg.seconds(1.5);
        gm(tg).levelcomplete();
        EXPECT_EQ(tg.store().get("level3besttime"), c.after);
        EXPECT_EQ(text(tg, "card.best"), c.says);
    }
}

TEST(LevelCard, TheTimeIsGameTimeAndGoesOnAcrossACheckpointRestartOnly) {
    struct Case {
        int checkpoint;  // reached before this scene started
        int32_t carried;  // "attempttime" left by the death before it
        int32_t expected;
    } cases[] = {{1, 20000, 21000}, {2, 20000, 21000}, {0, 20000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        TestGame tg;
        tg.store().set("checkpointvalue", c.checkpoint);
        tg.store().set("attempttime", c.carried);
        loadCardLevel(tg);
        tg.seconds(0.5);
        tg->setTimeScale(0);  // a pause counts nothing
        tg.seconds(3);
        tg->setTimeScale(1);
        tg.seconds(0.5);
        EXPECT_EQ(gm(tg).attemptMilliseconds(), c.expected);
    }
}

TEST(LevelCard, ADeathKeepsTheAttemptsTimeForTheRestart) {
    TestGame tg;
    tg.store().set("totallives", 3);
    loadCardLevel(tg);
    tg.seconds(1);
    gm(tg).Die();
    tg.seconds(1.7);  // the restart is asked for 1.8 s after the death
    EXPECT_EQ(tg.store().get("attempttime"), 0) << "written as the level restarts";
    tg.seconds(0.2);
    EXPECT_NEAR(tg.store().get("attempttime"), 2800, 20);
}

TEST(StarCount, ShowsTheAttemptsStarsEveryFrameAndAFullBarPastFifteen) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
        {"id":"hud","components":[{"type":"StarCount","count":"#count/Text","fill":"#fill/Image"}]},
        {"id":"count","components":[{"type":"Text"}]},
        {"id":"fill","components":[{"type":"Image","fillAmount":0}]}]})",
                        &err))
        << err;
    const struct {
        int stars;
        const char* shown;
        float fill;  // the bar as the count leaves it (the level manager fills it up to 15)
    } cases[] = {{0, "0 / 15", 0}, {7, "7 / 15", 0}, {15, "15 / 15", 0}, {30, "15 / 15", 1}, {-2, "0 / 15", 1}};
    for (const auto& c : cases) {
        tg.store().set("star", c.stars);  // a plain pickup writes the key and nothing else
        tg.frames(1);
        EXPECT_EQ(tg.get<rs::Text>("count")->text, c.shown) << c.stars;
        EXPECT_EQ(tg.get<rs::Image>("fill")->fillAmount, c.fill) << c.stars;
    }
}
