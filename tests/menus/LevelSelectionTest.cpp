/*
 * Builds a level-selection page with 120 numbered levels and two bonus levels, writes ratings into
 * the store, enters the page and compares which buttons are open, which marks show and what total
 * results. Ratings live under the keys level1, level2 and so on, and must be stored before
 * enter(), because start-up works the page out from them. Further tests set off handlers by name
 * or through a button, then step simulated time to just before and up to the delayed load. Until
 * that load happens the scene is still called "fixture".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MenuTestSupport.h"
#include "menus/LevelSelection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

// Written out here independently of the game's own table, so a wrong letter shows.
const char* kButtonLetters = "bcdeuvyz";
// One letter stands for a block of 15 levels, so eight letters cover levels 1 to 120. The two
// lists differ in the first four blocks and agree in the last four.
const char* kMarkLetters = "lmopuvyz";

// Level 16 gives index 15 / 15 = 1 and number 15 % 15 + 1 = 1, hence "c1"; level 120 gives "z15".
// Valid for 1 to 120 only, as 121 would index past the last letter.
std::string buttonId(int level) {
    return kButtonLetters[(level - 1) / 15] + std::to_string((level - 1) % 15 + 1);
}
// The rating is the last digit before "star": level 45 rated 2 is "o152star", block o, button 15,
// rating 2. Levels must be within 1 to 120 here too.
std::string markId(int level, int rating) {
    return kMarkLetters[(level - 1) / 15] + std::to_string((level - 1) % 15 + 1) + std::to_string(rating) + "star";
}

// The level-selection scene as the real one is laid out: every button closed
// except the first, every mark hidden, a total text, camera, canvas and loading screen.
std::string levelSelectionScene() {
    // The two strings grow side by side: fields binds the members of menulevel to ids, and
    // entities declares what those ids refer to. A name added to one needs its partner in the
    // other.
    std::string fields, entities;
    for (int level = 1; level <= 120; ++level) {
        const std::string b = buttonId(level);
        fields += ",\"" + b + "\":\"#" + b + "\"";
        // Each button calls the handler named after its level, so b2 leads to l2 and c1 to l16.
        entities += R"(,{"id":")" + b + R"(","components":[{"type":"Button","interactable":)" +
                    (level == 1 ? "true" : "false") + R"(,"onClick":["#menu/menulevel.l)" + std::to_string(level) +
                    "\"]}]}";
        // Three marks exist per level, one for each rating, and they start hidden so that a
        // visible one must have been switched on by start-up.
        for (int r = 1; r <= 3; ++r) {
            const std::string m = markId(level, r);
            fields += ",\"" + m + "\":\"#" + m + "\"";
            entities += R"(,{"id":")" + m + R"(","active":false})";
        }
    }
    // The bonus levels' buttons, closed as the real page has them.
    for (int level : {121, 122}) {
        const std::string b = "bonus" + std::to_string(level);
        fields += ",\"" + b + "\":\"#" + b + "\"";
        entities += R"(,{"id":")" + b + R"(","components":[{"type":"Button","interactable":false,"onClick":["#menu/menulevel.l)" +
                    std::to_string(level) + "\"]}]}";
    }
    return R"({"entities":[
        {"id":"menu","components":[{"type":"menulevel","totalstar":"#total","cam":"#cam","canvas":"#canvas","logic":"#logic")" +
           fields + R"(}]},
        {"id":"total","components":[{"type":"Text","text":"?"}]},
        {"id":"cam"},{"id":"canvas"},{"id":"logic","active":false})" +
           entities + "]}";
}

struct LevelSelection : ::testing::Test {
    TestGame tg{{}, assetsWithMenuScenes()};
    // Can be called again within a test: the scene starts afresh while the store keeps its keys.
    // The single frame lets start-up run before anything is checked.
    void enter() {
        std::string error;
        ASSERT_TRUE(tg.load(levelSelectionScene(), &error)) << error;
        tg.frames(1);
    }
    menulevel& menu() { return *tg.get<menulevel>("menu"); }
    // Reads the buttons and not the store, covering the bonus levels through their separate ids.
    // Returning a set lets a failed comparison print the levels concerned.
    std::set<int> openLevels() {
        std::set<int> open;
        for (int level = 1; level <= 122; ++level)
            if (tg.get<rs::Button>(level <= 120 ? buttonId(level) : "bonus" + std::to_string(level))->interactable)
                open.insert(level);
        return open;
    }
    // Bonus levels are left out because the scene has no marks for them.
    std::set<std::string> shownMarks() {
        std::set<std::string> shown;
        for (int level = 1; level <= 120; ++level)
            for (int r = 1; r <= 3; ++r)
                if (active(tg, markId(level, r))) shown.insert(markId(level, r));
        return shown;
    }
    std::string total() { return tg.get<rs::Text>("total")->text; }
};

// Every key is seeded with a value that differs from the expected one. The old total of 99 must
// drop to 0 because no level is rated in this store.
TEST_F(LevelSelection, EnteringRefillsLivesAndDropsTheUnfinishedAttempt) {
    tg.store().set("totallives", 1);
    tg.store().set("star", 7);
    tg.store().set("checkpointvalue", 2);
    tg.store().set("counterc1", 3);
    tg.store().set("counterc2", 6);
    tg.store().set("totalstarnew", 99);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tg.store().get("totallives"), 5);
    for (const char* key : {"star", "checkpointvalue", "counterc1", "counterc2"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    EXPECT_EQ(tg.store().get("totalstarnew"), 0);
}

// One set of stored ratings with the whole page expected from it. Level 1 is in every open set,
// since the scene itself has it open.
struct UnlockCase {
    const char* name;
    std::map<int, int> ratings;
    std::set<int> open;
    std::set<std::string> marks;
    int total;
};

class Unlocking : public LevelSelection, public ::testing::WithParamInterface<UnlockCase> {};

// Compares complete sets, so a button or mark too many fails just like a missing one.
TEST_P(Unlocking, OpensTheLevelAfterEachRatedOneShowsItsMarkAndTotalsTheRatings) {
    const UnlockCase& c = GetParam();
    for (auto [level, rating] : c.ratings) tg.store().set("level" + std::to_string(level), rating);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(openLevels(), c.open);
    EXPECT_EQ(shownMarks(), c.marks);
    EXPECT_EQ(total(), std::to_string(c.total));
    EXPECT_EQ(tg.store().get("totalstarnew"), c.total);
}

// A rating of 1 to 3 on level n opens level n + 1 and shows the one mark of that rating, not those
// below it. In Worlds5To8 the total is 1 + 2 + 3 + 1 = 7. With levels 120, 121 and 122 rated 1, 2
// and 3, it stays at 1, because the bonus ratings are left out.
INSTANTIATE_TEST_SUITE_P(
    Ratings, Unlocking,
    ::testing::Values(
        UnlockCase{"FreshStore", {}, {1}, {}, 0},
        // Only the immediately preceding level counts.
        UnlockCase{"OnlyLevel7", {{7, 2}}, {1, 8}, {"l72star"}, 2},
        // No world gate: the first level of world 2 opens like any other.
        UnlockCase{"Level15OpensWorld2", {{15, 1}}, {1, 16}, {"l151star"}, 1},
        // Clearing world 8 opens the bonus levels, one after the other, by the same rule; their
        // ratings count in no total (it stays out of 360).
        UnlockCase{"LastLevelOpensTheFirstBonusLevel", {{120, 3}}, {1, 121}, {"z153star"}, 3},
        UnlockCase{"TheFirstBonusLevelOpensTheSecond", {{120, 1}, {121, 2}, {122, 3}}, {1, 121, 122}, {"z151star"}, 1},
        UnlockCase{"MarkLettersDifferFromButtonLetters", {{10, 3}, {30, 1}, {45, 2}, {60, 3}}, {1, 11, 31, 46, 61},
                   {"l103star", "m151star", "o152star", "p153star"}, 9},
        UnlockCase{"Worlds5To8", {{61, 1}, {76, 2}, {91, 3}, {106, 1}}, {1, 62, 77, 92, 107},
                   {"u11star", "v12star", "y13star", "z11star"}, 7},
        UnlockCase{"ValuesOutside1To3AreIgnored", {{5, 4}, {6, -1}, {7, 0}, {8, 100}}, {1}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelection, EveryLevelRatedThreeOpensEverythingAndTotals360) {
    for (int level = 1; level <= 120; ++level) tg.store().set("level" + std::to_string(level), 3);
    ASSERT_NO_FATAL_FAILURE(enter());
    // Level 1 is open from the start, ratings on 1 to 119 open 2 to 120, and level 120 opens 121,
    // which makes 121. Level 122 stays closed because 121 has no rating.
    EXPECT_EQ(openLevels().size(), 121u) << "and the first bonus level";
    EXPECT_EQ(shownMarks().size(), 120u);
    EXPECT_EQ(total(), "360");
}

// The store keeps totalstarnew between visits, so a total that added to the stored value would
// reach 12 on the second entry instead of 3 + 2 + 1 = 6.
TEST_F(LevelSelection, VisitingTwiceInARowGivesTheSameTotal) {
    tg.store().set("level1", 3);
    tg.store().set("level2", 2);
    tg.store().set("level3", 1);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(total(), "6");
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(total(), "6");
    EXPECT_EQ(tg.store().get("totalstarnew"), 6);
}

struct LoadCase {
    const char* handler;
    const char* scene;
};

class LevelButtons : public LevelSelection, public ::testing::WithParamInterface<LoadCase> {};

// The wait is 2.5 s: the scene is unchanged after 2.4 s and loaded after another 0.1 s. The
// request list is compared whole, so entering the page must not have asked for an ad itself. The
// bonus levels load scenes named clevel, not ilevel.
TEST_P(LevelButtons, ShowAdsRaiseTheLoadingScreenAndLoadTheLevel25SecondsLater) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), GetParam().handler));
    EXPECT_EQ(adRequests(tg), (std::vector<std::string>{"banner-bottom-left", "banner-bottom-right", "interstitial-primary"}));
    EXPECT_TRUE(active(tg, "logic"));
    tg.seconds(2.4);
    EXPECT_EQ(tg->scene().name, "fixture");
    tg.seconds(0.1);
    EXPECT_EQ(tg->scene().name, GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Handlers, LevelButtons,
                         ::testing::Values(LoadCase{"l1", "ilevel1"}, LoadCase{"l16", "ilevel16"},
                                           LoadCase{"l120", "ilevel120"}, LoadCase{"l121", "clevel121"},
                                           LoadCase{"l122", "clevel122"}),
                         [](const auto& info) { return std::string(info.param.handler); });

// Clicks go through the Button components here, so the interactable flag and the onClick binding
// take part, unlike with press(). Rating level 1 opens b2 and leaves c1 closed.
TEST_F(LevelSelection, AClosedButtonDoesNothingAndAnOpenedOneLoadsItsLevel) {
    tg.store().set("level1", 1);
    ASSERT_NO_FATAL_FAILURE(enter());
    tg.get<rs::Button>("c1")->click();  // level 16 is still closed
    tg.get<rs::Button>("b2")->click();
    tg.seconds(2.5);
    EXPECT_EQ(tg->scene().name, "ilevel2");
}

// The second press at 1.0 s neither restarts the wait nor loads level 3: 1.0 + 1.5 = 2.5 s after
// the first press, the level chosen last comes up. Each press still requests its own interstitial,
// hence the count of 2.
TEST_F(LevelSelection, OfTwoQuickPressesTheLaterLevelLoadsWhenTheFirstWaitEnds) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), "l3"));
    tg.seconds(1.0);
    ASSERT_NO_FATAL_FAILURE(press(menu(), "l5"));
    EXPECT_EQ(rs::ads(tg.game()).count("interstitial-primary"), 2);
    tg.seconds(1.5);
    EXPECT_EQ(tg->scene().name, "ilevel5");
}

TEST_F(LevelSelection, DemoButtonsDarkenTheMenuAndLoadTheirDemoWithoutAds) {
    for (auto [handler, scene] : {std::pair{"demo16", "demo16"}, {"demo31", "demo31"}, {"demo46", "demo46"}}) {
        // Entering again brings back the camera, the canvas and the "fixture" scene that the
        // previous demo replaced.
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_NO_FATAL_FAILURE(press(menu(), handler));
        EXPECT_FALSE(active(tg, "cam"));
        EXPECT_FALSE(active(tg, "canvas"));
        EXPECT_TRUE(active(tg, "logic"));
        // The demo wait is 2.0 s, enclosed by checks at 1.9 s and 2.0 s.
        tg.seconds(1.9);
        EXPECT_EQ(tg->scene().name, "fixture");
        tg.seconds(0.1);
        EXPECT_EQ(tg->scene().name, scene);
    }
    // Checked after the loop, so it covers the three demos and the three entries together.
    EXPECT_TRUE(adRequests(tg).empty());
}

TEST_F(LevelSelection, ChapterAndPageHandlersChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    for (const char* op : {"chapter2lock", "chapter3lock", "chapter4lock", "fristpageload", "ch1hide", "ch2hide", "ch3hide"})
        ASSERT_NO_FATAL_FAILURE(press(menu(), op));
    // A second of waiting would not be enough for a delayed level load, but the hidden loading
    // screen and the empty ad list show that none was begun.
    tg.seconds(1);
    EXPECT_EQ(tg->scene().name, "fixture");
    EXPECT_TRUE(active(tg, "cam"));
    EXPECT_FALSE(active(tg, "logic"));
    EXPECT_TRUE(adRequests(tg).empty());
}

// The order of the links matters: the review page first, then the page for more games.
TEST_F(LevelSelection, ReviewAndMoreGamesOpenTheirStorePages) {
    std::vector<std::string> opened;
    recordLinks(tg, opened);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(menu(), "myreview"));
    ASSERT_NO_FATAL_FAILURE(press(menu(), "moregame"));
    EXPECT_EQ(opened, (std::vector<std::string>{tg->settings().links.at("review"), tg->settings().links.at("moregames")}));
}

// No reference of menulevel is bound here, neither button, mark nor total text. The rating must
// still be added up and stored, giving 2.
TEST_F(LevelSelection, AMissingButtonOrMarkIsSkipped) {
    tg.store().set("level1", 2);
    std::string error;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"menu","components":[{"type":"menulevel"}]}]})", &error)) << error;
    tg.frames(1);
    EXPECT_EQ(tg.store().get("totalstarnew"), 2);
}

// Scenes bind fields and handlers by their text names, so a renamed member would break them
// without a compile error. A bare instance is enough here; no scene is loaded.
TEST(menulevelNames, TheSceneSeesEveryButtonMarkAndHandlerByItsExactName) {
    TestGame tg;
    menulevel instance;
    const std::string described = rs::describeFields(tg.registry(), instance);
    for (const char* name : {"b1:ref<Button>", "b15:ref<Button>", "c1:ref<Button>", "e15:ref<Button>",
                             "z15:ref<Button>", "l11star:ref<Entity>", "l153star:ref<Entity>", "m151star:ref<Entity>",
                             "o11star:ref<Entity>", "p153star:ref<Entity>", "u11star:ref<Entity>",
                             "z153star:ref<Entity>", "totalstar:ref<Text>", "counter:int"})
        EXPECT_NE(described.find(std::string(" ") + name), std::string::npos) << name;
    const std::vector<std::string> ops = rs::operationNames(instance);
    // Handlers must be listed exactly once from l1 up to l122, and the list must stop there; the
    // two ends and the number after are sampled.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "l1"), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "l122"), 1);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "l123"), 0);
}

}  // namespace
