// The menu scenes as shipped ("star", "chselection", "menusence", "newcredit", "challenges") and the
// flow through them into "ilevel1", played by the replay the game ships.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "menus/CharacterSelection.h"
#include "menus/LevelPages.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionNames.h"
#include "menus/MainMenu.h"
#include "menus/StartUp.h"
#include "platform/audio/Audio.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/input/Devices.h"
#include "platform/input/Replay.h"
#include "platform/render/Sprite.h"
#include "platform/services/Ads.h"
#include "platform/services/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/Notices.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTween.h"
#include "play/PauseMenu.h"
#include "support/Command.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// RS_SOURCE_DIR must expand to a string literal, because the compiler joins it to the path that
// follows it. The two constants below build on kReplays, so it has to stay defined before them.
const std::string kReplays = RS_SOURCE_DIR "/assets/replays";
const std::string kMenuReplay = kReplays + "/menu-to-ilevel1.replay";
const std::string kLevelReplay = kReplays + "/ilevel1-clear.replay";
// When the menu half of the replay asks for "ilevel1"; its level half is the level's own
// replay shifted by this much (tools/shift_replay.py).
constexpr double kLevelStart = 10.0;

// Stands in for the opener that would follow a link: it notes the URL and reports success, leaving
// the error string untouched. It does not own the vector, which must be alive whenever a link is
// opened.
struct RecordingOpener final : rs::LinkOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* out) : opened(out) {}
    bool open(const std::string& url, std::string&) override {
        opened->push_back(url);
        return true;
    }
};

// GoogleTest builds a new fixture for each test, so the game, its store, its trace and the list of
// opened links start afresh every time. Within one test they carry over from scene to scene.
struct Menus : ::testing::Test {
    TestGame tg;
    std::vector<std::string> opened;

    void SetUp() override { rs::links(tg.game()).setOpener(std::make_unique<RecordingOpener>(&opened)); }

    // The one frame after the load lets the scene start before the caller looks at it. A failed
    // ASSERT leaves only this method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to end
    // the test as well.
    void enter(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(tg.loadFile(scene, &error)) << error;
        tg.frames(1);
    }
    // What a replay's "click #id" does.
    void click(const std::string& id) {
        rs::Button* b = tg.get<rs::Button>(id);
        ASSERT_NE(b, nullptr) << "no button '" << id << "' in " << scene();
        // Checking pressable() first makes a locked or hidden button fail the test here, where a
        // bare click() would go round the rules a player is held to. Scene changes that follow
        // from a click show only after the caller runs more frames.
        ASSERT_TRUE(b->pressable()) << "'" << id << "' cannot be pressed";
        b->click();
    }
    std::string scene() { return tg->scene().name; }
    // An id that finds nothing counts as inactive, so a false result covers both a missing entity
    // and one switched off by itself or by a parent.
    bool active(const std::string& id) {
        rs::Entity* e = tg.byId(id);
        return e && e->activeInHierarchy();
    }
    // Returns what follows the kind in each matching trace line, oldest first. In "10.000 scene
    // ilevel1" the first space is at 6, the kind is compared from 7, and the rest starts at 6 + 2
    // + 5 = 13, giving "ilevel1". The space added to the kind keeps "scene" from matching
    // "scene-failed".
    std::vector<std::string> traced(const std::string& kind) {
        std::vector<std::string> out;
        for (const std::string& line : tg->trace().lines()) {
            const size_t space = line.find(' ');
            if (line.compare(space + 1, kind.size() + 1, kind + " ") == 0) out.push_back(line.substr(space + 2 + kind.size()));
        }
        return out;
    }
};

// ---- every menu scene --------------------------------------------------------

TEST_F(Menus, EachMenuLoadsCleanlyWithItsCanvasReadyForTheKeyboard) {
    for (const char* name : {"star", "chselection", "menusence", "newcredit", "challenges"}) {
        SCOPED_TRACE(name);
        // The trace keeps growing over the whole test, so this mark confines the check below to
        // the lines that the current scene added.
        const size_t before = tg->trace().lines().size();
        ASSERT_NO_FATAL_FAILURE(enter(name));
        EXPECT_EQ(scene(), name);
        // A binding naming nothing is reported as the scene starts.
        for (size_t i = before; i < tg->trace().lines().size(); ++i) {
            const std::string& line = tg->trace().lines()[i];
            EXPECT_EQ(line.find(" error "), std::string::npos) << line;
            EXPECT_EQ(line.find(" warning "), std::string::npos) << line;
        }
        rs::UiSystem& ui = rs::uiSystem(tg.game());
        ASSERT_NE(ui.navigationCanvas(), nullptr) << "no navigable canvas with a pressable button";
        ASSERT_NE(ui.selected(), nullptr);
        EXPECT_TRUE(ui.selected()->pressable());
        // The loading screen waits, switched off, for a load to begin.
        EXPECT_FALSE(active("logic"));
        // Behind it all, the camera carries a background whose sky is fitted to the screen.
        const rs::Entity* backdrop = tg->scene().findById("backdrop");
        ASSERT_NE(backdrop, nullptr) << "no background";
        ASSERT_NE(backdrop->parent(), nullptr);
        EXPECT_EQ(backdrop->parent()->tag(), "MainCamera");
        bool fitted = false;
        // For each entity the inner loop climbs the parents until it meets the backdrop or runs
        // out. It starts at the parent, so a "ratio" component on the backdrop itself would not
        // count, only one on something beneath it.
        for (const auto& e : tg->scene().entities()) {
            bool under = false;
            for (const rs::Entity* up = e->parent(); up && !under; up = up->parent()) under = up == backdrop;
            for (const auto& c : e->components()) fitted |= under && c->typeName() == "ratio";
        }
        EXPECT_TRUE(fitted) << "the background's sky is not fitted to the screen";
    }
}

// ---- "star" --------------------------------------------------------------------

TEST_F(Menus, MainMenuButtonsLeadWhereTheySay) {
    struct Case {
        const char* button;
        double loading;  // seconds behind the loading screen; 0 loads at once
        const char* scene;
    } cases[] = {
        {"play", 2.0, "menusence"},
        {"characters", 3.0, "chselection"},
        {"credits", 0, "newcredit"},
        {"challenges", 0, "challenges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(enter("star"));
        ASSERT_NO_FATAL_FAILURE(click(c.button));
        if (c.loading > 0) {
            tg.frames(1);
            EXPECT_TRUE(active("logic")) << "the loading screen shows while the scene waits";
            // Brackets the wait from both sides. For "play" the scene must still be "star" after
            // one frame and 1.9 seconds, and must have changed 0.2 seconds later, just past the
            // 2.0 in the table.
            tg.seconds(c.loading - 0.1);
            EXPECT_EQ(scene(), "star");
            tg.seconds(0.2);
        } else {
            tg.frames(1);
        }
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(Menus, TheMainMenusTestHandlerOpensTheShippedTestScene) {
    ASSERT_NO_FATAL_FAILURE(enter("star"));
    rs::Component* menu = tg.get<starmenuscript>("menu");
    ASSERT_NE(menu, nullptr);
    // Calls the handler by its name instead of through a button. The new scene is looked for a
    // frame later, once the request has been carried out.
    ASSERT_TRUE(rs::invokeOperation(*menu, "testscene"));
    tg.frames(1);
    EXPECT_EQ(scene(), "TestScene");
    EXPECT_TRUE(traced("scene-failed").empty());
    EXPECT_NE(tg->findTagged("p"), nullptr) << "the ball is there to play with";
}

TEST_F(Menus, MainMenuSoundLinksAndQuit) {
    ASSERT_NO_FATAL_FAILURE(enter("star"));
    rs::AudioSystem& audio = *tg->system<rs::AudioSystem>();
    EXPECT_TRUE(active("soundon"));
    EXPECT_FALSE(active("soundoff"));
    // The two buttons work as a pair: this one brings the master volume to 0 and swaps the
    // "soundon" and "soundoff" entities, and the next one undoes both.
    ASSERT_NO_FATAL_FAILURE(click("soundoffbutton"));
    EXPECT_EQ(audio.masterVolume(), 0);
    EXPECT_FALSE(active("soundon"));
    EXPECT_TRUE(active("soundoff"));
    ASSERT_NO_FATAL_FAILURE(click("soundonbutton"));
    EXPECT_EQ(audio.masterVolume(), 1);
    EXPECT_TRUE(active("soundon"));

    ASSERT_NO_FATAL_FAILURE(click("moregames"));
    ASSERT_NO_FATAL_FAILURE(click("privacy"));
    // This check has to be fatal, since the next two lines index the list. The expected URLs come
    // from the game's settings, so changing a link there does not break the test.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], tg->settings().links.at("moregames"));
    EXPECT_EQ(opened[1], tg->settings().links.at("privacy"));

    EXPECT_FALSE(tg->quitRequested());
    ASSERT_NO_FATAL_FAILURE(click("quit"));
    EXPECT_TRUE(tg->quitRequested());
}

// ---- "chselection" -----------------------------------------------------------

// The look of character k as the levels draw it (the @characters template).
std::map<int, std::pair<rs::Color, int>> levelCharacterLooks() {
    // A second game of its own keeps this small scene from replacing the one in the fixture or
    // touching its store.
    TestGame level;
    std::string error;
    EXPECT_TRUE(level.load(R"({"entities":[{"id":"chars","template":"@characters"}]})", &error)) << error;
    std::map<int, std::pair<rs::Color, int>> looks;
    // A child without a Sprite is left out of the map instead of failing here. The caller's check
    // for six entries is what catches it, and its later looks.at() depends on that.
    for (int k = 1; k <= 6; ++k)
        if (rs::Sprite* s = level.get<rs::Sprite>("chars.c" + std::to_string(k))) looks[k] = {s->color, s->face};
    return looks;
}

TEST_F(Menus, EachCharacterCardStoresItsCharacterAndShowsItAsItPlays) {
    const auto looks = levelCharacterLooks();
    ASSERT_EQ(looks.size(), 6u);
    // Plants a value other than 1, so the check after entering proves that the scene resets the
    // selection and does not merely find an unset key.
    tg.store().set("selection", 5);
    ASSERT_NO_FATAL_FAILURE(enter("chselection"));
    EXPECT_EQ(tg.store().get("selection"), 1) << "every visit starts from the first character";
    for (int button = 1; button <= 6; ++button) {
        SCOPED_TRACE("card " + std::to_string(button));
        // The card's position and the number it stores are different things. Card 2 stores 3, so
        // "char2" must light "o2" and "ball2" must look like "chars.c3". Code that confuses the
        // two would still pass for cards where they agree.
        const int stored = characterselection::kStored[button - 1];
        ASSERT_NO_FATAL_FAILURE(click("char" + std::to_string(button)));
        EXPECT_EQ(tg.store().get("selection"), stored);
        // Goes over all six highlights on each press, so a card that lights its own but leaves the
        // previous one lit fails too.
        for (int h = 1; h <= 6; ++h) EXPECT_EQ(active("o" + std::to_string(h)), h == button) << "highlight o" << h;
        // The card shows the character the level will give the player.
        rs::Sprite* ball = tg.get<rs::Sprite>("ball" + std::to_string(button));
        ASSERT_NE(ball, nullptr);
        const auto& [colour, face] = looks.at(stored);
        // The look is the face and the red, green and blue of the colour. Alpha is not compared,
        // so the card may be more or less transparent than the level's sprite.
        EXPECT_EQ(ball->face, face);
        EXPECT_FLOAT_EQ(ball->color.r, colour.r);
        EXPECT_FLOAT_EQ(ball->color.g, colour.g);
        EXPECT_FLOAT_EQ(ball->color.b, colour.b);
    }
}

TEST_F(Menus, CharacterSelectionTipsCloseAndThePlayAndBackButtonsLoad) {
    ASSERT_NO_FATAL_FAILURE(enter("chselection"));
    ASSERT_NO_FATAL_FAILURE(click("tipclose"));
    // The close button is in the list because it goes away together with the two tips it closes.
    for (const char* p : {"tipmove", "tipstomp", "tipclose"}) EXPECT_FALSE(active(p)) << p;

    ASSERT_NO_FATAL_FAILURE(click("play"));
    // Places the wait between 2.4 and 2.6 seconds: the scene is still the old one at the first
    // check and the new one 0.2 seconds later.
    tg.seconds(2.4);
    EXPECT_EQ(scene(), "chselection");
    tg.seconds(0.2);
    EXPECT_EQ(scene(), "menusence");

    ASSERT_NO_FATAL_FAILURE(enter("chselection"));
    ASSERT_NO_FATAL_FAILURE(click("back"));
    tg.seconds(2.6);
    EXPECT_EQ(scene(), "star");
}

// ---- "challenges" --------------------------------------------------------------

// A room's button opens when its scene is built (the scene's comment says how): none is left
// locked that could be played, and none leads to a scene that does not exist.
TEST_F(Menus, TheChallengeListOpensTheBuiltRoomsAndTheyLoadAtOnce) {
    std::ifstream in(RS_SOURCE_DIR "/assets/scenes/build.json");
    // Reads the list as plain text. Were the file missing, the text would be empty and no room
    // would count as built, which the check for at least one open room then turns into a failure.
    const std::string buildList((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int open = 0;
    for (int k = 1; k <= 24; ++k) {
        const std::string room = "hlevel" + std::to_string(k);
        SCOPED_TRACE(room);
        // Enters the list afresh for each room, because the round before may have ended inside a
        // room, where these buttons do not exist.
        ASSERT_NO_FATAL_FAILURE(enter("challenges"));
        rs::Button* b = tg.get<rs::Button>("r" + std::to_string(k));
        ASSERT_NE(b, nullptr);
        // The quotes are part of the search, so "hlevel1" is not found inside "hlevel10" or
        // "hlevel12".
        const bool built = buildList.find("\"" + room + "\"") != std::string::npos;
        // Checked in both directions: a built room must be open and an unbuilt one locked. Adding
        // a room to the build list therefore also means opening its button.
        EXPECT_EQ(b->pressable(), built);
        if (!built) continue;
        ++open;
        b->click();
        tg.frames(1);
        EXPECT_EQ(scene(), room);
    }
    EXPECT_GE(open, 1);
    ASSERT_NO_FATAL_FAILURE(enter("challenges"));
    ASSERT_NO_FATAL_FAILURE(click("back"));
    tg.seconds(2.1);
    EXPECT_EQ(scene(), "star");
}

// ---- "newcredit" ---------------------------------------------------------------

TEST_F(Menus, CreditsScrollToTheSelectedLinkAndGoBack) {
    ASSERT_NO_FATAL_FAILURE(enter("newcredit"));
    rs::UiSystem& ui = rs::uiSystem(tg.game());
    // Sets the starting point for the key press: with "back" selected, down has to move into the
    // list of links.
    ASSERT_EQ(ui.selectedEntity(), tg.byId("back"));
    // The key is held over one full frame and then let go, so the press is seen once and the
    // selection moves a single step.
    tg->devices().press("<Keyboard>/downArrow");
    tg.frames(1);
    tg->devices().release("<Keyboard>/downArrow");
    ASSERT_NE(ui.selectedEntity(), nullptr);
    const std::string link = ui.selectedEntity()->id();
    EXPECT_TRUE(link == "moregames" || link == "privacy") << link;
    // Gives the list time to finish scrolling before the positions are measured.
    tg.seconds(1.5);
    // The list has followed the selection: the whole button is inside the viewport.
    const rs::UiPlacement view = rs::placeUi(*tg.byId("scroll"));
    const rs::UiPlacement button = rs::placeUi(*tg.byId(link));
    // Both edges are compared, so the button may stick out neither below nor above the viewport.
    // The allowance of 1 on each side absorbs rounding; the horizontal position is not checked.
    EXPECT_GE(button.min().y, view.min().y - 1);
    EXPECT_LE(button.min().y + button.extent().y, view.min().y + view.extent().y + 1);

    ASSERT_NO_FATAL_FAILURE(click(link));
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(click("back"));
    tg.seconds(2.1);
    EXPECT_EQ(scene(), "star");
}

// ---- "menusence" ---------------------------------------------------------------

TEST_F(Menus, LevelSelectionHasAll120ButtonsAnd360MarksBoundToMenulevel) {
    ASSERT_NO_FATAL_FAILURE(enter("menusence"));
    menulevel* ml = tg.get<menulevel>("levels");
    ASSERT_NE(ml, nullptr);
    // Sets of pointers show that the references are distinct. If two levels shared a button, or
    // two ratings a mark, the set would hold fewer entries than the 120 buttons, or the 120 × 3 =
    // 360 marks, expected at the end.
    std::set<const rs::Entity*> buttons, marks;
    for (int level = 1; level <= menus::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        rs::Button* b = ml->button(level).get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->entity().id(), menus::levelButtonName(level));
        // One binding exactly, as a second would run another handler on the same press. It is also
        // what makes onClick[0] below valid.
        ASSERT_EQ(b->onClick.size(), 1u);
        EXPECT_EQ(b->onClick[0].text(), "#levels/menulevel." + menus::levelHandlerName(level));
        // The text could be right and still lead nowhere, so the resolved target is compared with
        // the component found in the running scene.
        EXPECT_EQ(b->onClick[0].target(), ml) << "bound to the level selection when the scene was built";
        EXPECT_EQ(b->interactable, level == 1) << "a fresh store opens level 1 only";
        buttons.insert(&b->entity());
        for (int rating = 1; rating <= menus::kRatings; ++rating) {
            rs::Entity* m = ml->mark(level, rating).get();
            ASSERT_NE(m, nullptr) << "rating " << rating;
            EXPECT_EQ(m->id(), menus::ratingMarkName(level, rating));
            EXPECT_EQ(m->parent(), &b->entity()) << m->id() << " is drawn on its level's button";
            EXPECT_FALSE(m->activeSelf());
            marks.insert(m);
        }
    }
    EXPECT_EQ(buttons.size(), 120u);
    EXPECT_EQ(marks.size(), 360u);
    // Has to hold before the next lines reach through the reference.
    ASSERT_TRUE(ml->totalstar);
    EXPECT_EQ(ml->totalstar->text, "0");
    EXPECT_TRUE(ml->totalstar->entity().activeInHierarchy());
    EXPECT_EQ(ml->logic.get(), tg.byId("logic"));

    UIManager* pages = tg.get<UIManager>("levels");
    ASSERT_NE(pages, nullptr);
    std::set<const rs::UiTween*> panels;
    // Panel slots that refer to nothing all come in as a single null, which is erased afterwards.
    // What is counted is the number of different panels in use, not the number of slots.
    for (int n = 1; n <= UIManager::kPanels; ++n) panels.insert(pages->panel(n).get());
    panels.erase(nullptr);
    EXPECT_EQ(panels.size(), 9u);
}

TEST_F(Menus, EveryLevelButtonAsksForItsOwnLevel) {
    // A rating of 1 on every level opens them all, since a level opens once the one before it is
    // rated. It also fixes the star total at 120 × 1 = 120, checked below. The store must be
    // filled before the scene starts and reads it.
    for (int level = 1; level <= menus::kLevels; ++level) tg.store().set("level" + std::to_string(level), 1);
    ASSERT_NO_FATAL_FAILURE(enter("menusence"));
    menulevel* ml = tg.get<menulevel>("levels");
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->totalstar->text, "120");
    for (int level = 1; level <= menus::kLevels; ++level) {
        // No frame runs between the presses, so no load can finish and take the buttons away
        // before all of them have been tried.
        ASSERT_NO_FATAL_FAILURE(click(menus::levelButtonName(level)));
        EXPECT_EQ(ml->counter, level);
    }
    // The last press wins when the loading screen's wait ends.
    EXPECT_TRUE(active("logic"));
    tg.seconds(2.6);
    auto failed = traced("scene-failed");
    // Accepts a loaded scene or a recorded failure, so the test asks only that "ilevel120" was
    // requested and holds whether or not that level has been built.
    const bool asked = scene() == "ilevel120" || (!failed.empty() && failed.back() == "ilevel120");
    EXPECT_TRUE(asked) << "in " << scene();
}

TEST_F(Menus, LevelSelectionArrowsSlideThePagesAndBackLeadsToTheCharacters) {
    ASSERT_NO_FATAL_FAILURE(enter("menusence"));
    auto at = [&](const char* id) { return tg.byId(id)->transform().localPosition.xy(); };
    auto tween = [&](const char* id) { return tg.get<rs::UiTween>(id); };
    tg.seconds(1);
    // The stored page number runs one ahead of the panel names: page 2 shows "lm11", page 3 "lm22"
    // and page 9 "lm88". A fresh store starts on page 2.
    EXPECT_EQ(at("lm11"), tween("lm11")->inPosition);
    EXPECT_EQ(at("lm22"), tween("lm22")->outPosition);

    ASSERT_NO_FATAL_FAILURE(click("next"));
    tg.seconds(1);
    EXPECT_EQ(tg.store().get("levelselection"), 3);
    EXPECT_EQ(at("lm11"), tween("lm11")->outPosition);
    EXPECT_EQ(at("lm22"), tween("lm22")->inPosition);

    // The first press led to page 3, so these seven presses lead to page 10. Each gets two frames
    // to take effect before the next one, and click() fails if "next" goes away too early.
    for (int page = 4; page <= 10; ++page) {
        ASSERT_NO_FATAL_FAILURE(click("next"));
        tg.frames(2);
    }
    EXPECT_EQ(tg.store().get("levelselection"), 10);
    EXPECT_FALSE(active("next")) << "no next page after the last";
    ASSERT_NO_FATAL_FAILURE(click("prev"));
    tg.frames(2);
    EXPECT_EQ(tg.store().get("levelselection"), 9);
    EXPECT_TRUE(active("next"));

    // Coming back opens the page left last.
    ASSERT_NO_FATAL_FAILURE(enter("menusence"));
    tg.seconds(1);
    EXPECT_EQ(at("lm88"), tween("lm88")->inPosition);

    ASSERT_NO_FATAL_FAILURE(click("back"));
    tg.frames(1);
    EXPECT_EQ(scene(), "chselection");
}

TEST_F(Menus, TheLevelSelectionStartsOnTheNewestOpenLevelOfItsPage) {
    struct Case {
        // With 20 levels rated, 21 are open. The first world's page ends at level 15, so "b15" is
        // the newest there; on the next page level 21 is number 21 - 15 = 6, hence "c6".
        int rated;  // levels 1..rated hold a rating, so 1..rated + 1 are open
        int page;   // "levelselection": 2 the first world's page
        const char* selected;
    } cases[] = {{0, 2, "b1"}, {4, 2, "b5"}, {20, 2, "b15"}, {20, 3, "c6"},
                 {20, 4, "next"},  // nothing open on the page: the arrow, as the scene has it
                 {20, 10, "next"}};  // the bonus page opens nothing here
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rated) + " rated, page " + std::to_string(c.page));
        // Each case needs a store of its own, filled before the scene loads, so the fixture's game
        // is not used here.
        TestGame fresh;
        for (int level = 1; level <= c.rated; ++level) fresh.store().set("level" + std::to_string(level), 1);
        fresh.store().set("tarnel", 1);
        fresh.store().set("levelselection", c.page);
        std::string error;
        ASSERT_TRUE(fresh->loadSceneNow("menusence", &error)) << error;
        // The selection is read after two frames, when the scene has started and has moved it from
        // its default to the newest open level.
        fresh.frames(2);
        rs::Entity* selected = rs::uiSystem(fresh.game()).selectedEntity();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->id(), c.selected);
    }
}

// Works on a copy of the assets in the temporary directory, because a scene file has to be deleted
// to make the load fail and the real ones must stay whole.
TEST_F(Menus, ALevelThatCannotBeOpenedLeavesThePlayerInTheLevelSelection) {
    const std::string assets = tg.tempDir() + "/assets";  // where "ilevel15" is missing
    std::filesystem::copy(RS_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets + "/scenes/ilevel15.json");
    TestGame game({}, assets);
    // Fourteen rated levels open the fifteenth, which is the one whose file was just removed.
    for (int level = 1; level <= 14; ++level) game.store().set("level" + std::to_string(level), 3);
    std::string error;
    ASSERT_TRUE(game->loadSceneNow("menusence", &error)) << error;
    game.frames(1);
    // The fixture's helpers act on its own game, so this test has versions that act on the second
    // one. A lambda with ASSERT in it must return void, as a fatal failure leaves by a plain
    // return.
    auto press = [&](const std::string& id) {
        rs::Button* b = game.get<rs::Button>(id);
        ASSERT_NE(b, nullptr) << id;
        ASSERT_TRUE(b->pressable()) << id;
        b->click();
    };
    auto shown = [&](const std::string& id) {
        rs::Entity* e = game.byId(id);
        return e && e->activeInHierarchy();
    };
    auto failed = [&] {
        std::vector<std::string> out;
        // The searched text, with its two spaces, is 14 characters long, so the scene's name
        // starts 14 after the match.
        for (const std::string& line : game->trace().lines())
            if (size_t at = line.find(" scene-failed "); at != std::string::npos) out.push_back(line.substr(at + 14));
        return out;
    };
    ASSERT_NE(rs::uiSystem(game.game()).selectedEntity(), nullptr);
    ASSERT_EQ(rs::uiSystem(game.game()).selectedEntity()->id(), "b15") << "the newest open level";
    ASSERT_NO_FATAL_FAILURE(press("b15"));
    game.frames(1);
    EXPECT_TRUE(shown("logic"));
    game.seconds(2.6);
    EXPECT_EQ(game->scene().name, "menusence");
    // The whole list is compared, so a second attempt at the same load would fail the test as
    // well.
    EXPECT_EQ(failed(), std::vector<std::string>{"ilevel15"});
    EXPECT_FALSE(shown("logic")) << "never left on the loading screen";
    const rs::Notices& notice = rs::notices(game.game());
    EXPECT_TRUE(notice.showing());
    EXPECT_NE(notice.title().find("ilevel15"), std::string::npos) << notice.title();
    ASSERT_NE(rs::uiSystem(game.game()).selectedEntity(), nullptr);
    EXPECT_EQ(rs::uiSystem(game.game()).selectedEntity()->id(), "b15");
    // Pressing another level after the failure shows that the first request was fully cleared and
    // does not block or replace the next one.
    ASSERT_NO_FATAL_FAILURE(press("b14"));  // and the levels that exist still open
    game.seconds(2.6);
    EXPECT_EQ(game->scene().name, "ilevel14");
}

TEST_F(Menus, AMainMenuSceneThatCannotBeOpenedLeavesTheMenuAsItWas) {
    const std::string assets = tg.tempDir() + "/assets";  // where the level selection is missing
    std::filesystem::copy(RS_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    std::filesystem::remove(assets + "/scenes/menusence.json");
    TestGame game({}, assets);
    std::string error;
    ASSERT_TRUE(game->loadSceneNow("star", &error)) << error;
    game.frames(1);
    game.get<rs::Button>("play")->click();
    // Runs just past the 2 seconds that "play" waits behind the loading screen, so the load has
    // been tried and has failed by now.
    game.seconds(2.1);
    EXPECT_EQ(game->scene().name, "star");
    // activeSelf() reads each entity's own switch, so both must be on in their own right, and the
    // loading screen must be off again.
    for (const char* shown : {"cam", "canvas"}) EXPECT_TRUE(game.byId(shown)->activeSelf()) << shown;
    EXPECT_FALSE(game.byId("logic")->activeSelf());
    EXPECT_TRUE(rs::notices(game.game()).showing());
}

TEST_F(Menus, EachLevelButtonShowsItsBestTime) {
    tg.store().set("level1", 3);
    // Times are stored in milliseconds and shown to the hundredth, with the last digit cut off:
    // 42370 gives "0:42.37", and 61005, which is 1 minute and 1.005 seconds, gives "1:01.00".
    // Level 2 has a time but no rating here, so the label depends on the time alone.
    tg.store().set("level1besttime", 42370);
    tg.store().set("level2besttime", 61005);
    enter("menusence");
    EXPECT_EQ(tg.get<rs::Text>("b1time")->text, "0:42.37");
    EXPECT_EQ(tg.get<rs::Text>("b2time")->text, "1:01.00");
    EXPECT_EQ(tg.get<rs::Text>("b3time")->text, "") << "not finished yet";
}

TEST_F(Menus, EveryButtonPressClicks) {
    enter("star");
    const size_t before = tg.backend().oneShots.size();
    // The order matters, because click() insists that a button can be pressed: the settings have
    // to be opened before their own buttons can be used, and closed again before the main menu's.
    for (const char* b : {"settingsbutton", "settings.musicdown", "settings.back", "soundoffbutton", "soundonbutton"}) click(b);
    const auto& played = tg.backend().oneShots;
    // The list of played sounds may already hold entries from the scene's start, so only the
    // growth is counted: five presses, five sounds, neither dropped nor doubled.
    ASSERT_EQ(played.size() - before, 5u);
    for (size_t i = before; i < played.size(); ++i) EXPECT_EQ(played[i].clip, "click");
}

// Runs the generator in its checking mode and takes exit code 0 as agreement, so a scene edited by
// hand, or a generator changed without running it again, fails. It needs python3 on the path; the
// tool's output is shown on failure.
TEST(MenuSceneTool, TheCommittedLevelSelectionIsWhatTheToolWrites) {
    std::string out;
    EXPECT_EQ(rs::test::runCommand("python3 " RS_SOURCE_DIR "/tools/gen_menusence.py --check", &out), 0) << out;
}

// ---- the flow --------------------------------------------------------------------

// Plays the menu half of the shipped replay in-process and notes the store as each scene opens.
TEST_F(Menus, TheMenuHalfOfTheReplayLeavesTheStoreAtEachStepAndReachesTheFirstLevel) {
    rs::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(kMenuReplay, &error)) << error;
    ASSERT_NO_FATAL_FAILURE(enter("star"));
    std::map<std::string, std::map<std::string, int>> storeAt;  // after the first frame of each scene
    std::string shown = scene();
    bool arrived = false;
    auto clickId = [&](const std::string& id) { click(id); };
    // Runs slightly past the start of the level half, so the frame that asks for the level at 10.0
    // is still included.
    while (tg->time().unscaledTime < kLevelStart + 0.05) {
        replay.apply(tg->time().unscaledTime, tg->devices(), clickId);
        tg.frames(1);
        // The store is noted one frame after a change of scene is seen. The frame that changes it
        // sets arrived, the next one runs the new scene and is recorded under its name, and then
        // arrived drops back. "star" was entered before the loop, so it gets no entry from the
        // start.
        if (arrived)
            for (const auto& [k, v] : tg.store().all()) storeAt[shown][k] = v;
        arrived = scene() != shown;
        shown = scene();
    }
    const std::vector<std::string> scenes = traced("scene");
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "star");
    EXPECT_EQ(scenes[1], "chselection");
    EXPECT_EQ(scenes[2], "menusence");
    const bool loaded = scenes.size() > 3 && scenes[3] == "ilevel1";
    const auto failed = traced("scene-failed");
    EXPECT_TRUE(loaded || (!failed.empty() && failed[0] == "ilevel1")) << "ilevel1 was never asked for";

    // The level is asked for exactly when the level half of the replay begins.
    std::string levelLine;
    for (const std::string& line : tg->trace().lines())
        if (line.find(" scene ilevel1") != std::string::npos || line.find(" scene-failed ilevel1") != std::string::npos) {
            levelLine = line;
            break;
        }
    // The text before the first space is the time. If the level was never asked for, levelLine is
    // empty and so is this part, which fails the comparison.
    EXPECT_EQ(levelLine.substr(0, levelLine.find(' ')), "10.000");

    EXPECT_EQ(storeAt["chselection"]["selection"], 1);
    const std::map<std::string, int> expected = {{"selection", 1},     {"totallives", 5}, {"star", 0},
                                                 {"checkpointvalue", 0}, {"counterc1", 0},  {"counterc2", 0},
                                                 {"levelselection", 2},  {"tarnel", 1},     {"totalstarnew", 0}};
    // Looking up a missing key this way yields 0, so the entries expected to be 0 hold both for a
    // stored zero and for a key that was never written.
    for (const auto& [key, value] : expected) EXPECT_EQ(storeAt["menusence"][key], value) << key;
}

// ---- music and the app's start ----------------------------------------------------

TEST_F(Menus, TheMenusMusicCarriesOnThroughTheMenusAndTheWorldsTrackThroughItsLevels) {
    // Gives the id of the loop that plays the clip, or 0 if none does.
    auto loopOf = [&](const std::string& clip) {
        for (const auto& [id, loop] : tg.backend().loops)
            if (loop.clip == clip) return id;
        return 0;
    };
    struct Step {
        const char* scene;
        const char* plays;
        bool carriedOn;  // the loop of the scene before plays on
    } steps[] = {
        {"star", "menumusic", false},       {"chselection", "menumusic", true}, {"menusence", "menumusic", true},
        {"newcredit", "menumusic", true},   {"menusence", "menumusic", true},   {"ilevel1", "world1music", false},
        {"ilevel1", "world1music", true},  // reloaded after a death
        {"ilevel2", "world1music", true},   {"menusence", "menumusic", false},  {"ilevel3", "world1music", false},
    };
    int before = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scene);
        ASSERT_NO_FATAL_FAILURE(enter(s.scene));
        tg.seconds(0.5);
        ASSERT_EQ(tg.backend().loops.size(), 1u) << "one piece of music at a time";
        EXPECT_EQ(tg.backend().loops.begin()->second.clip, s.plays);
        // The same id as in the step before means the loop was never stopped and started again.
        // From "ilevel1" to "ilevel2" the id stays, while "menusence" to "ilevel3" brings another
        // clip and a new id. In the first step before is still 0, so the music counts as newly
        // started.
        EXPECT_EQ(loopOf(s.plays) == before, s.carriedOn);
        before = loopOf(s.plays);
    }
    // The pause menu's sound button silences all of it, and the next level stays silent.
    rs::Component* pause = tg.get<UIManager1>("GameManger");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(rs::invokeOperation(*pause, "soundmute"));
    ASSERT_NO_FATAL_FAILURE(enter("ilevel4"));
    EXPECT_EQ(tg.backend().masterVolume, 0);
    // The loop keeps its id while the master volume is 0, so muting turns the music down without
    // stopping it.
    EXPECT_EQ(loopOf("world1music"), before);
}

TEST_F(Menus, TheMainMenuWipesAnEarlierInstallsKeysBeforeAnyOtherStartAndOnlyOnce) {
    for (const char* key : {"level7", "selection", "keyjump", "isshowads"}) tg.store().set(key, 3);
    std::string error;
    // Loads without enter(), whose extra frame would already run the wipe. The order of the
    // entities has to be looked at first, with the planted keys still in place.
    ASSERT_TRUE(tg.loadFile("star", &error)) << error;
    const rs::Entity& first = *tg->scene().entities().front();
    EXPECT_NE(first.get<PlayerPrefdelete>(), nullptr) << "the wipe must come before any other start writes";
    EXPECT_EQ(first.components().size(), 2u) << "its entity holds nothing else (a Transform and the wipe)";
    tg.frames(1);
    EXPECT_EQ(tg.store().get("vimdo"), 1);
    for (const char* key : {"level7", "selection", "keyjump", "isshowads"}) EXPECT_EQ(tg.store().get(key), 0) << key;

    // Written after the wipe, this stands for progress made since. It has to survive a second
    // visit to the main menu.
    tg.store().set("level7", 3);
    ASSERT_NO_FATAL_FAILURE(enter("chselection"));
    ASSERT_NO_FATAL_FAILURE(enter("star"));
    EXPECT_EQ(tg.store().get("level7"), 3) << "never again once \"vimdo\" is set";
    // The second visit must not add another of these entities to the one that lives on from the
    // first.
    EXPECT_EQ(tg->findAllTagged("adsobject").size(), 1u);
    EXPECT_EQ(rs::ads(tg.game()).count("banner-top-left"), 1) << "the banners are set up on the first main menu only";
}

// The same way through with the arrows, the d-pad, Enter and the gamepad's south button.
TEST_F(Menus, TheMenusCanBeWalkedWithTheKeyboardAndTheGamepad) {
    // The gaps leave room for the loading waits. Enter at 0.80 plus 3 seconds for the characters
    // ends before the key at 4.00, and the press at 5.30 plus about 2.5 seconds ends before the
    // one at 8.80. The loop below runs on to 11.5 for the last load.
    const char* keys = R"(
        0.50 down <Keyboard>/downArrow
        0.60 up <Keyboard>/downArrow
        0.80 down <Keyboard>/enter
        0.90 up <Keyboard>/enter
        4.00 down <Keyboard>/rightArrow
        4.10 up <Keyboard>/rightArrow
        4.30 down <Keyboard>/enter
        4.40 up <Keyboard>/enter
        4.60 down <Gamepad>/dpad/down
        4.70 up <Gamepad>/dpad/down
        4.80 down <Gamepad>/dpad/right
        4.90 up <Gamepad>/dpad/right
        5.00 down <Keyboard>/rightArrow
        5.10 up <Keyboard>/rightArrow
        5.30 down <Gamepad>/buttonSouth
        5.40 up <Gamepad>/buttonSouth
        8.80 down <Keyboard>/enter
        8.90 up <Keyboard>/enter
    )";
    rs::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(keys, "keys", &error)) << error;
    ASSERT_NO_FATAL_FAILURE(enter("star"));
    // The script above has key and button events only, so nothing calls this here. The clicks in
    // the trace come from moving the selection and confirming it.
    auto clickId = [&](const std::string& id) { click(id); };
    while (tg->time().unscaledTime < 11.5) {
        replay.apply(tg->time().unscaledTime, tg->devices(), clickId);
        tg.frames(1);
    }
    // Down to Characters; right to the second card; down to Back, right past Rate us to Play;
    // the level selection starts on the newest open level, level 1.
    EXPECT_EQ(traced("click"), (std::vector<std::string>{"#characters", "#char2", "#play", "#b1"}));
    EXPECT_EQ(tg.store().get("selection"), 3) << "the second card stores 3";
    const auto scenes = traced("scene"), failed = traced("scene-failed");
    EXPECT_TRUE((!scenes.empty() && scenes.back() == "ilevel1") || (!failed.empty() && failed.back() == "ilevel1"));
}

TEST_F(Menus, EscapeAndTheGamepadsBGoBackWhereABackButtonExists) {
    struct Case {
        const char* scene;
        const char* key;
        std::vector<std::string> clicks;
    } cases[] = {
        {"chselection", "<Keyboard>/escape", {"#back"}},
        {"menusence", "<Gamepad>/buttonEast", {"#back"}},
        {"newcredit", "<Keyboard>/escape", {"#back"}},
        {"challenges", "<Gamepad>/buttonEast", {"#back"}},
        {"star", "<Keyboard>/escape", {}},  // the main menu has none
        {"star", "<Gamepad>/buttonEast", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.key);
        ASSERT_NO_FATAL_FAILURE(enter(c.scene));
        // Clicks from earlier cases are still in the trace, so only those after this count belong
        // to the current one. For "star" that remainder must be empty.
        const size_t before = traced("click").size();
        tg->devices().press(c.key);
        // Press and release both arrive before a frame runs, so input that only looked at the
        // state at the frame would miss the tap.
        tg->devices().release(c.key);  // a tap inside one frame
        tg.frames(2);
        const auto all = traced("click");
        EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), c.clicks);
    }
}

// The level half is the level's own replay, shifted to the level's start in this run.
TEST(MenuFlowReplay, TheLevelHalfIsTheLevelReplayShifted) {
    std::ifstream probe(kLevelReplay);
    // Skipping leaves the test here, before the loads below would fail on the missing file.
    if (!probe) GTEST_SKIP() << kLevelReplay << " does not exist yet";
    rs::Replay menu, level;
    std::string error;
    ASSERT_TRUE(menu.load(kMenuReplay, &error)) << error;
    ASSERT_TRUE(level.load(kLevelReplay, &error)) << error;
    std::vector<rs::ReplayEvent> tail;
    // The small allowance keeps an event written at exactly 10.0 in the tail even if its parsed
    // time comes out a hair lower.
    for (const rs::ReplayEvent& e : menu.events())
        if (e.time >= kLevelStart - 1e-9) tail.push_back(e);
    ASSERT_EQ(tail.size(), level.events().size()) << "run tools/shift_replay.py again";
    for (size_t i = 0; i < tail.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i + 1) + " of " + kLevelReplay);
        EXPECT_EQ(tail[i].kind, level.events()[i].kind);
        EXPECT_EQ(tail[i].target, level.events()[i].target);
        EXPECT_FLOAT_EQ(tail[i].value, level.events()[i].value);
        // A level event at 1.25 has to stand at 11.25 in the menu replay. The allowance covers the
        // rounding of times written as text.
        EXPECT_NEAR(tail[i].time, level.events()[i].time + kLevelStart, 1e-6);
    }
}

// Ignores newlines at the end. For "a\nb\n" the last other character is at 2 and the newline
// before it at 1, so one character from 2 is taken, "b". Without an inner newline the text is
// taken from its start, and an empty string stays empty.
std::string lastLine(const std::string& s) {
    const size_t end = s.find_last_not_of('\n');
    const size_t start = s.rfind('\n', end);
    return s.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(MenuFlowReplay, TheWholeReplayRunsTheSameTwiceAndLeavesItsStore) {
    const std::string command = std::string(RS_EXECUTABLE) + " --headless --store :memory: --replay " + kMenuReplay +
                                " --print-store --print-state";
    std::string first, second;
    ASSERT_EQ(rs::test::runCommand(command, &first), 0) << first;
    ASSERT_EQ(rs::test::runCommand(command, &second), 0) << second;
    // rfind() with position 0 can match only at the very start, so this asks whether the line
    // begins with "state-hash ". Without it, two equal lines of another kind would pass the
    // comparison below.
    EXPECT_EQ(lastLine(first).rfind("state-hash ", 0), 0u) << lastLine(first);
    EXPECT_EQ(lastLine(first), lastLine(second));
    // The newlines on both sides make this match a whole line. Without the first one,
    // "levelselection=1" would match as well.
    EXPECT_NE(first.find("\nselection=1\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\ntotallives=5\n"), std::string::npos) << first;

    rs::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(kMenuReplay, &error)) << error;
    // A replay that stops before the level starts cannot earn a rating, so the result is asked for
    // only when events reach into the level half.
    if (replay.lastTime() >= kLevelStart) {  // the level half is in: the run finishes the level
        EXPECT_NE(first.find("\nlevel1=3\n"), std::string::npos) << first;
    }
}

}  // namespace
