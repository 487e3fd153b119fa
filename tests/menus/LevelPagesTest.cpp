/*
 * Loads a small scene with one UIManager and nine sliding panels, presses its handlers by name and
 * checks the effect on the store, the panels, the clock and the scene name. The store key
 * levelselection carries the page: codes 2 to 10 stand for panels 1 to 9, and the codes tried
 * outside that range move no panel. Keys are written before the scene loads, since start-up reads
 * them, and simulated time must then run before positions are compared. The store outlives a
 * reload, so a test can leave a page and come back to it.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "menus/LevelPages.h"
#include "platform/audio/Audio.h"

using rs::test::TestGame;
using namespace menutest;

namespace {

// A resting panel must sit at neither end: once the slides are over, 1000 can then only mean that
// the panel was not sent anywhere.
constexpr float kIn = 0, kOut = 2000, kResting = 1000;  // panels start between in and out

// Nine panels resting half way, page markers tagged "o11" and "o22", and f1 shown, f2 hidden.
std::string pagesScene() {
    std::string fields, panels;
    for (int k = 1; k <= 9; ++k) {
        // The digit is doubled, so panel 3 has lm33 both as its entity id and as its UIManager
        // field.
        const std::string id = "lm" + std::to_string(k) + std::to_string(k);
        fields += ",\"" + id + "\":\"#" + id + "\"";
        panels += R"(,{"id":")" + id + R"(","position":[1000,0],"components":[{"type":"UiTween",
            "inPosition":[0,0],"outPosition":[2000,0],"moveInTime":0.5,"moveOutTime":0.5,
            "scaleFrom":[0.5,0.5],"scaleTo":[1.2,1.2],"scaleTime":0.3}]})";
    }
    return R"({"entities":[
        {"id":"pages","components":[{"type":"UIManager","f1":"#f1","f2":"#f2","mysoundobject":"#sound",
            "pausebutton":"#pause","fristpage":"star","samelevel":"menusence","level1":"ilevel1")" +
           fields + R"(}]},
        {"id":"f1"},{"id":"f2","active":false},{"id":"mark1","tag":"o11"},{"id":"mark2","tag":"o22"},
        {"id":"sound"},{"id":"pause"})" +
           panels + "]}";
}

struct LevelPages : ::testing::Test {
    TestGame tg{{}, assetsWithMenuScenes()};
    // A failed ASSERT only leaves the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void enter() {
        std::string error;
        ASSERT_TRUE(tg.load(pagesScene(), &error)) << error;
        tg.frames(2);  // start and the first physics step
    }
    // The keys go in before enter() because start-up picks the page from them. With tarnel at 1
    // the given code is kept, whereas a store without either key ends up on code 2.
    void enterOnPage(int code) {
        tg.store().set("tarnel", 1);
        tg.store().set("levelselection", code);
        ASSERT_NO_FATAL_FAILURE(enter());
    }
    UIManager& pages() { return *tg.get<UIManager>("pages"); }
    float x(int panel) { return tg.byId("lm" + std::to_string(panel) + std::to_string(panel))->transform().localPosition.x; }
    float scale(int panel) { return tg.byId("lm" + std::to_string(panel) + std::to_string(panel))->transform().localScale.x; }
    // Once the slides are over: the one panel in with all others out, 0 when no panel moved, -1 otherwise.
    int shownPanel() {
        // 0.6 s outlasts the 0.5 s slide, so the positions have reached their end values and can
        // be compared with ==. Each call therefore also moves the game's time on, which later
        // timings in a test must count in.
        tg.seconds(0.6);
        int in = 0, out = 0, resting = 0;
        for (int k = 1; k <= 9; ++k) {
            // A second panel found in turns the result to -1 and a further one keeps it there, so
            // two panels shown at once cannot pass as one.
            if (x(k) == kIn) in = in ? -1 : k;
            if (x(k) == kOut) ++out;
            if (x(k) == kResting) ++resting;
        }
        if (resting == 9) return 0;
        // On code 5, panel 4 is at 0 and the other eight are at 2000, so in is 4, out is 8 and the
        // result is 4.
        return in > 0 && out == 8 ? in : -1;
    }
};

TEST_F(LevelPages, AFreshStoreOpensOnTheFirstPageAndMarksThePagesAsSeen) {
    // Paused beforehand so that the last check can see start-up resume the sound.
    tg->system<rs::AudioSystem>()->setPaused(true);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tg.store().get("levelselection"), 2);
    EXPECT_EQ(tg.store().get("tarnel"), 1);
    EXPECT_EQ(shownPanel(), 1);
    EXPECT_FALSE(tg->system<rs::AudioSystem>()->paused());
}

TEST_F(LevelPages, StartUpResetsTheMusicKeys) {
    // Seeded with 1 so that the zeros below must have been written by start-up. The created keys
    // are left unset for the same reason, as they are expected to become 1.
    for (const char* key : {"ins", "ins1", "ins2", "ins3"}) tg.store().set(key, 1);
    ASSERT_NO_FATAL_FAILURE(enter());
    for (const char* key : {"ins", "ins1", "ins2", "ins3"}) EXPECT_EQ(tg.store().get(key), 0) << key;
    for (const char* key : {"created", "created1", "created2", "created3"}) EXPECT_EQ(tg.store().get(key), 1) << key;
}

struct OpenCase {
    int code;
    int panel;  // 0: no panel moves
};

class RememberedPage : public LevelPages, public ::testing::WithParamInterface<OpenCase> {};

// Codes 0, 1 and 11 lie outside the range and must move nothing. The key keeps its value in either
// case, so a stray code is not pulled back into range.
TEST_P(RememberedPage, OpensOnThePageLastShown) {
    ASSERT_NO_FATAL_FAILURE(enterOnPage(GetParam().code));
    EXPECT_EQ(shownPanel(), GetParam().panel);
    EXPECT_EQ(tg.store().get("levelselection"), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Codes, RememberedPage,
                         ::testing::Values(OpenCase{2, 1}, OpenCase{5, 4}, OpenCase{10, 9}, OpenCase{0, 0},
                                           OpenCase{1, 0}, OpenCase{11, 0}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// For these cases panel is always to minus 1. At an end, to equals from: forward from 10 stays on
// 10 with panel 9 still in.
struct ArrowCase {
    const char* arrow;
    int from;
    int to;     // the key afterwards
    int panel;  // shown afterwards
    // f1Before is forced onto the entity after entry and before the press; the two After values
    // are read once the slides are over.
    bool f1Before, f1After, f2After;
    bool flashes;
};

class Arrows : public LevelPages, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(Arrows, MoveOnePageAndStopAtBothEnds) {
    const ArrowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterOnPage(c.from));
    // The opening slide has to finish first, so that the movement seen later comes from the arrow.
    tg.seconds(0.6);
    tg.byId("f1")->setActive(c.f1Before);
    ASSERT_NO_FATAL_FAILURE(press(pages(), c.arrow));
    // Read before shownPanel(), because that call lets 0.6 s pass and the markers are due to be
    // gone 0.8 s after the press.
    EXPECT_EQ(active(tg, "mark1") && active(tg, "mark2"), c.flashes);
    EXPECT_EQ(tg.store().get("levelselection"), c.to);
    EXPECT_EQ(shownPanel(), c.panel);
    // Growing takes 0.3 s, so it has ended at scaleTo by now. At a stop no new page comes in,
    // hence the condition.
    if (c.to != c.from) EXPECT_FLOAT_EQ(scale(c.panel), 1.2f) << "the new page grows in";
    EXPECT_EQ(active(tg, "f1"), c.f1After);
    EXPECT_EQ(active(tg, "f2"), c.f2After);
    tg.seconds(0.2);  // 0.8 s after the press
    EXPECT_FALSE(active(tg, "mark1"));
    EXPECT_FALSE(active(tg, "mark2"));
}

// Reaching code 10 hides f1, and stepping back from 10 shows it again; that case starts with f1
// off so that the change is visible.
INSTANTIATE_TEST_SUITE_P(
    Pages, Arrows,
    ::testing::Values(ArrowCase{"mynewforward", 2, 3, 2, true, true, true, true},
                      ArrowCase{"mynewforward", 5, 6, 5, true, true, false, true},
                      ArrowCase{"mynewforward", 9, 10, 9, true, false, false, true},
                      ArrowCase{"mynewforward", 10, 10, 9, true, true, false, false},
                      ArrowCase{"mynewbackword", 3, 2, 1, true, true, true, true},
                      ArrowCase{"mynewbackword", 6, 5, 4, true, true, false, true},
                      ArrowCase{"mynewbackword", 9, 8, 7, true, true, true, true},
                      ArrowCase{"mynewbackword", 10, 9, 8, false, true, false, true},
                      ArrowCase{"mynewbackword", 2, 2, 1, true, true, false, false}),
    [](const auto& info) { return std::string(info.param.arrow) + "From" + std::to_string(info.param.from); });

TEST_F(LevelPages, ArrowsDoNothingWhileTheKeyIsOutOfRange) {
    for (int code : {1, 11}) {
        ASSERT_NO_FATAL_FAILURE(enterOnPage(code));
        ASSERT_NO_FATAL_FAILURE(press(pages(), "mynewforward"));
        ASSERT_NO_FATAL_FAILURE(press(pages(), "mynewbackword"));
        EXPECT_EQ(tg.store().get("levelselection"), code);
        EXPECT_EQ(shownPanel(), 0);
    }
}

// The second press comes before a frame has run and is dropped, leaving 5 and not 6. The two
// frames then bring a physics step, after which a press counts again and gives 6, panel 5.
TEST_F(LevelPages, TwoPressesWithinOnePhysicsStepAdvanceOnePage) {
    ASSERT_NO_FATAL_FAILURE(enterOnPage(4));
    ASSERT_NO_FATAL_FAILURE(press(pages(), "mynewforward"));
    ASSERT_NO_FATAL_FAILURE(press(pages(), "mynewforward"));
    EXPECT_EQ(tg.store().get("levelselection"), 5);
    tg.frames(2);
    ASSERT_NO_FATAL_FAILURE(press(pages(), "mynewforward"));
    EXPECT_EQ(tg.store().get("levelselection"), 6);
    EXPECT_EQ(shownPanel(), 5);
}

// Three presses take code 2 to 5, with frames in between so that none is dropped. The second visit
// uses enter() and not enterOnPage(), so panel 4 can only come from what the arrows stored.
TEST_F(LevelPages, ThePageChosenIsTheOneShownOnTheNextVisit) {
    ASSERT_NO_FATAL_FAILURE(enterOnPage(2));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FATAL_FAILURE(press(pages(), "mynewforward"));
        tg.frames(2);
    }
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(shownPanel(), 4);
}

TEST_F(LevelPages, TheSoundEntityMirrorsTheMuteKey) {
    ASSERT_NO_FATAL_FAILURE(enter());
    // A mute of 2 leaves the entity as it was, so it is tried after 1, where it stays hidden, and
    // after 0, where it stays shown.
    for (auto [mute, shown] : {std::pair{1, false}, {0, true}, {1, false}, {2, false}, {0, true}, {2, true}}) {
        tg.store().set("mmute", mute);
        tg.frames(2);
        EXPECT_EQ(active(tg, "sound"), shown) << "mmute " << mute;
        EXPECT_EQ(pages().musicmute, mute);
    }
}

// Starts on code 5 because panel 1, which doubles as the pause panel, is then out and its slide
// can be seen; on code 2 it would already be in.
TEST_F(LevelPages, PauseStopsTimeHalfASecondLaterAndResumeRestartsIt) {
    ASSERT_NO_FATAL_FAILURE(enterOnPage(5));
    tg.seconds(0.6);
    ASSERT_NO_FATAL_FAILURE(press(pages(), "pauseit"));
    EXPECT_FALSE(active(tg, "pause"));
    // The checks at 0.45 s and 0.55 s enclose the half second after which time stops.
    tg.seconds(0.45);
    EXPECT_EQ(tg->time().timeScale, 1);
    tg.seconds(0.1);
    EXPECT_EQ(tg->time().timeScale, 0);
    EXPECT_EQ(x(1), kIn) << "the pause panel slides in on unscaled time";
    ASSERT_NO_FATAL_FAILURE(press(pages(), "resumit"));
    EXPECT_EQ(tg->time().timeScale, 1);
    EXPECT_TRUE(active(tg, "pause"));
    tg.seconds(0.6);
    EXPECT_EQ(x(1), kOut);
}

TEST_F(LevelPages, AResumeBeforeThePauseTakesEffectKeepsTheGameRunning) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(pages(), "pauseit"));
    tg.seconds(0.2);
    ASSERT_NO_FATAL_FAILURE(press(pages(), "resumit"));
    // One second runs well past the 0.5 s mark of the first press, so the resume has to cancel the
    // pending stop as well as leave the time scale at 1.
    tg.seconds(1);
    EXPECT_EQ(tg->time().timeScale, 1);
}

// The scenes star, menusence and ilevel1 are given by the fields in pagesScene(); chselection is
// not among them, so that name comes from the component itself.
struct SceneCase {
    const char* handler;
    const char* scene;
};

class SceneButtons : public LevelPages, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneButtons, LoadTheirSceneRunningEvenFromThePause) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(press(pages(), "pauseit"));
    tg.seconds(0.6);
    // Makes sure the pause is in force, so that the time scale of 1 at the end shows it was lifted
    // on the way to the new scene.
    ASSERT_EQ(tg->time().timeScale, 0);
    ASSERT_NO_FATAL_FAILURE(press(pages(), GetParam().handler));
    tg.frames(1);
    EXPECT_EQ(tg->scene().name, GetParam().scene);
    EXPECT_EQ(tg->time().timeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Handlers, SceneButtons,
                         ::testing::Values(SceneCase{"tomainmune", "star"}, SceneCase{"restart", "menusence"},
                                           SceneCase{"mylevel1", "ilevel1"}, SceneCase{"mybacknew", "chselection"}),
                         [](const auto& info) { return std::string(info.param.handler); });

// This UIManager has no fields set, so the handlers also run without panels or markers. Six
// presses must leave exactly three errors, the first naming the entity and its empty field.
TEST_F(LevelPages, ASceneNameLeftEmptyIsReportedAndLoadsNothing) {
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"pages","components":[{"type":"UIManager"}]}]})"));
    tg.frames(2);
    for (const char* op : {"tomainmune", "restart", "mylevel1", "myads", "mynewforward", "mynewbackword"})
        ASSERT_NO_FATAL_FAILURE(press(pages(), op));
    tg.frames(1);
    EXPECT_EQ(tg->scene().name, "fixture");
    ASSERT_EQ(tg->log().errors().size(), 3u);
    EXPECT_NE(tg->log().errors()[0].find("'pages': fristpage"), std::string::npos) << tg->log().errors()[0];
}

}  // namespace
