/*
 * Loads a small scene with one `characterselection`, calls its button handlers by name and checks
 * what they leave behind: the stored "selection", the active highlight, the ad requests, the
 * opened links and the loaded scene. The fixture holds one game per test, and `enter` loads the
 * scene and runs a frame so that start-up is over before a handler is pressed. The store and the
 * list of ad requests belong to that game and outlast a scene load, which is why one test counts
 * requests from a mark.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/CharacterSelection.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

// Every highlight starts active so that start-up visibly leaves only o1.
const char* kScene = R"({"entities":[
    {"id":"chooser","components":[{"type":"characterselection","o1":"#o1","o2":"#o2","o3":"#o3","o4":"#o4",
                                   "o5":"#o5","o6":"#o6","logic":"#logic","p1":"#p1","p2":"#p2","p3":"#p3"}]},
    {"id":"o1"},{"id":"o2"},{"id":"o3"},{"id":"o4"},{"id":"o5"},{"id":"o6"},
    {"id":"logic","active":false},{"id":"p1"},{"id":"p2"},{"id":"p3"}]})";

struct CharacterSelection : ::testing::Test {
    TestGame tg{{}, assetsWithMenuScenes()};
    // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void enter() {
        std::string error;
        ASSERT_TRUE(tg.load(kScene, &error)) << error;
        tg.frames(1);
    }
    characterselection& chooser() { return *tg.get<characterselection>("chooser"); }
    // The one active highlight, 0 for none or several.
    int highlighted() {
        // The first active highlight sets `found` to its number and a second turns it into -1. As
        // -1 is not zero, later ones keep it there, so several can't pass for one: o2 and o6
        // together give 2, then -1, and 0 is returned.
        int found = 0;
        for (int k = 1; k <= 6; ++k)
            if (active(tg, "o" + std::to_string(k))) found = found ? -1 : k;
        return found < 0 ? 0 : found;
    }
};

TEST_F(CharacterSelection, EveryVisitStartsAgainFromTheFirstCharacter) {
    // A value other than 1 is stored first, so that finding 1 afterwards proves start-up wrote it.
    tg.store().set("selection", 5);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(highlighted(), 1);
    EXPECT_EQ(tg.store().get("selection"), 1);
    EXPECT_EQ(adRequests(tg), std::vector<std::string>{"banners-hidden"});
}

// What is stored and what lights up are separate fields because they differ for two of the
// buttons: "my2" stores 3 but highlights o2.
struct ChoiceCase {
    const char* handler;
    int stored;
    int highlight;
};

class Choices : public CharacterSelection, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(Choices, StoreTheCharacterAndHighlightOnlyTheirButton) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(chooser(), GetParam().handler));
    EXPECT_EQ(tg.store().get("selection"), GetParam().stored);
    EXPECT_EQ(highlighted(), GetParam().highlight);
}

// The second and third buttons store 3 and 2.
INSTANTIATE_TEST_SUITE_P(Buttons, Choices,
                         ::testing::Values(ChoiceCase{"my1", 1, 1}, ChoiceCase{"my2", 3, 2}, ChoiceCase{"my3", 2, 3},
                                           ChoiceCase{"my4", 4, 4}, ChoiceCase{"my5", 5, 5}, ChoiceCase{"my6", 6, 6}),
                         [](const auto& info) { return std::string(info.param.handler); });

TEST_F(CharacterSelection, ALaterChoiceReplacesTheEarlierOne) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "my6"));
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "my2"));
    EXPECT_EQ(tg.store().get("selection"), 3);
    // If o6 had stayed lit beside o2, this would be 0.
    EXPECT_EQ(highlighted(), 2);
}

TEST_F(CharacterSelection, PlayAndBackShowBannersAndLoadTheirScene25SecondsLater) {
    for (auto [handler, scene] : {std::pair{"playbutton", "menusence"}, {"backlevel", "star"}}) {
        ASSERT_NO_FATAL_FAILURE(enter());
        // The mark is taken after `enter`, whose start-up adds a request of its own, and the
        // second round still has the first round's requests in the list.
        const size_t before = adRequests(tg).size();
        ASSERT_NO_FATAL_FAILURE(press(chooser(), handler));
        EXPECT_EQ(std::vector<std::string>(adRequests(tg).begin() + before, adRequests(tg).end()),
                  (std::vector<std::string>{"banner-bottom-left", "banner-bottom-right"}));
        EXPECT_TRUE(active(tg, "logic"));
        tg.seconds(2.4);
        // The two checks, at 2.4 and 2.5 seconds, pin the delay from both sides.
        EXPECT_EQ(tg->scene().name, "fixture");
        tg.seconds(0.1);
        EXPECT_EQ(tg->scene().name, scene);
    }
}

TEST_F(CharacterSelection, PlayKeepsTheChoiceForTheLevels) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "my3"));
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "playbutton"));
    tg.seconds(2.5);
    EXPECT_EQ(tg.store().get("selection"), 2);
}

TEST_F(CharacterSelection, CloseHidesTheThreePanelsAndReviewOpensTheGamesPage) {
    std::vector<std::string> opened;
    // The recorder is set up before any press, so that the link lands in `opened`.
    recordLinks(tg, opened);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "pclose"));
    for (const char* p : {"p1", "p2", "p3"}) EXPECT_FALSE(active(tg, p)) << p;
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "myreview"));
    EXPECT_EQ(opened, std::vector<std::string>{tg->settings().links.at("review")});
}

TEST_F(CharacterSelection, ASceneWithoutHighlightsStillStoresTheChoice) {
    // None of the component's references are given here, so the handlers have to pass over missing
    // highlights and panels.
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"chooser","components":[{"type":"characterselection"}]}]})"));
    tg.frames(1);
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "my2"));
    ASSERT_NO_FATAL_FAILURE(press(chooser(), "pclose"));
    EXPECT_EQ(tg.store().get("selection"), 3);
}

}  // namespace
