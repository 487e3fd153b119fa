// The menu scenes as shipped ("star", "chselection", "menusence", "newcredit") and the
// flow through them into "ilevel1", played by the replay the game ships.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "menus/CharacterSelection.h"
#include "menus/LevelPages.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Entity.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/input/Devices.h"
#include "platform/input/Replay.h"
#include "platform/render/Sprite.h"
#include "platform/services/Links.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTween.h"
#include "support/Command.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

const std::string kReplays = RS_SOURCE_DIR "/assets/replays";
const std::string kMenuReplay = kReplays + "/menu-to-ilevel1.replay";
const std::string kLevelReplay = kReplays + "/ilevel1-clear.replay";
// When the menu half of the replay asks for "ilevel1"; its level half is the level's own
// replay shifted by this much (tools/shift_replay.py).
constexpr double kLevelStart = 10.0;

struct RecordingOpener final : rs::LinkOpener {
    std::vector<std::string>* opened;
    explicit RecordingOpener(std::vector<std::string>* out) : opened(out) {}
    bool open(const std::string& url, std::string&) override {
        opened->push_back(url);
        return true;
    }
};

struct Menus : ::testing::Test {
    TestGame tg;
    std::vector<std::string> opened;

    void SetUp() override { rs::links(tg.game()).setOpener(std::make_unique<RecordingOpener>(&opened)); }

    void enter(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(tg.loadFile(scene, &error)) << error;
        tg.frames(1);
    }
    // What a replay's "click #id" does.
    void click(const std::string& id) {
        rs::Button* b = tg.get<rs::Button>(id);
        ASSERT_NE(b, nullptr) << "no button '" << id << "' in " << scene();
        ASSERT_TRUE(b->pressable()) << "'" << id << "' cannot be pressed";
        b->click();
    }
    std::string scene() { return tg->scene().name; }
    bool active(const std::string& id) {
        rs::Entity* e = tg.byId(id);
        return e && e->activeInHierarchy();
    }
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
    for (const char* name : {"star", "chselection", "menusence", "newcredit"}) {
        SCOPED_TRACE(name);
        const size_t before = tg->trace().lines().size();
        enter(name);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        enter("star");
        click(c.button);
        if (c.loading > 0) {
            tg.frames(1);
            EXPECT_TRUE(active("logic")) << "the loading screen shows while the scene waits";
            tg.seconds(c.loading - 0.1);
            EXPECT_EQ(scene(), "star");
            tg.seconds(0.2);
        } else {
            tg.frames(1);
        }
        EXPECT_EQ(scene(), c.scene);
    }
}

TEST_F(Menus, MainMenuSoundLinksAndQuit) {
    enter("star");
    rs::AudioSystem& audio = *tg->system<rs::AudioSystem>();
    EXPECT_TRUE(active("soundon"));
    EXPECT_FALSE(active("soundoff"));
    click("soundoffbutton");
    EXPECT_EQ(audio.masterVolume(), 0);
    EXPECT_FALSE(active("soundon"));
    EXPECT_TRUE(active("soundoff"));
    click("soundonbutton");
    EXPECT_EQ(audio.masterVolume(), 1);
    EXPECT_TRUE(active("soundon"));

    click("moregames");
    click("privacy");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], tg->settings().links.at("moregames"));
    EXPECT_EQ(opened[1], tg->settings().links.at("privacy"));

    EXPECT_FALSE(tg->quitRequested());
    click("quit");
    EXPECT_TRUE(tg->quitRequested());
}

// ---- "chselection" -----------------------------------------------------------

// The look of character k as the levels draw it (the @characters template).
std::map<int, std::pair<rs::Color, int>> levelCharacterLooks() {
    TestGame level;
    std::string error;
    EXPECT_TRUE(level.load(R"({"entities":[{"id":"chars","template":"@characters"}]})", &error)) << error;
    std::map<int, std::pair<rs::Color, int>> looks;
    for (int k = 1; k <= 6; ++k)
        if (rs::Sprite* s = level.get<rs::Sprite>("chars.c" + std::to_string(k))) looks[k] = {s->color, s->face};
    return looks;
}

TEST_F(Menus, EachCharacterCardStoresItsCharacterAndShowsItAsItPlays) {
    const auto looks = levelCharacterLooks();
    ASSERT_EQ(looks.size(), 6u);
    tg.store().set("selection", 5);
    enter("chselection");
    EXPECT_EQ(tg.store().get("selection"), 1) << "every visit starts from the first character";
    for (int button = 1; button <= 6; ++button) {
        SCOPED_TRACE("card " + std::to_string(button));
        const int stored = characterselection::kStored[button - 1];
        click("char" + std::to_string(button));
        EXPECT_EQ(tg.store().get("selection"), stored);
        for (int h = 1; h <= 6; ++h) EXPECT_EQ(active("o" + std::to_string(h)), h == button) << "highlight o" << h;
        // The card shows the character the level will give the player.
        rs::Sprite* ball = tg.get<rs::Sprite>("ball" + std::to_string(button));
        ASSERT_NE(ball, nullptr);
        const auto& [colour, face] = looks.at(stored);
        EXPECT_EQ(ball->face, face);
        EXPECT_FLOAT_EQ(ball->color.r, colour.r);
        EXPECT_FLOAT_EQ(ball->color.g, colour.g);
        EXPECT_FLOAT_EQ(ball->color.b, colour.b);
    }
}

TEST_F(Menus, CharacterSelectionTipsCloseAndThePlayAndBackButtonsLoad) {
    enter("chselection");
    click("tipclose");
    for (const char* p : {"tipmove", "tipstomp", "tipclose"}) EXPECT_FALSE(active(p)) << p;

    click("play");
    tg.seconds(2.4);
    EXPECT_EQ(scene(), "chselection");
    tg.seconds(0.2);
    EXPECT_EQ(scene(), "menusence");

    enter("chselection");
    click("back");
    tg.seconds(2.6);
    EXPECT_EQ(scene(), "star");
}

// ---- "newcredit" ---------------------------------------------------------------

TEST_F(Menus, CreditsScrollToTheSelectedLinkAndGoBack) {
    enter("newcredit");
    rs::UiSystem& ui = rs::uiSystem(tg.game());
    ASSERT_EQ(ui.selectedEntity(), tg.byId("back"));
    tg->devices().press("<Keyboard>/downArrow");
    tg.frames(1);
    tg->devices().release("<Keyboard>/downArrow");
    ASSERT_NE(ui.selectedEntity(), nullptr);
    const std::string link = ui.selectedEntity()->id();
    EXPECT_TRUE(link == "moregames" || link == "privacy") << link;
    tg.seconds(1.5);
    // The list has followed the selection: the whole button is inside the viewport.
    const rs::UiPlacement view = rs::placeUi(*tg.byId("scroll"));
    const rs::UiPlacement button = rs::placeUi(*tg.byId(link));
    EXPECT_GE(button.min().y, view.min().y - 1);
    EXPECT_LE(button.min().y + button.extent().y, view.min().y + view.extent().y + 1);

    click(link);
    EXPECT_EQ(opened.size(), 1u);
    click("back");
    tg.seconds(2.1);
    EXPECT_EQ(scene(), "star");
}

// ---- "menusence" ---------------------------------------------------------------

TEST_F(Menus, LevelSelectionHasAll120ButtonsAnd360MarksBoundToMenulevel) {
    enter("menusence");
    menulevel* ml = tg.get<menulevel>("levels");
    ASSERT_NE(ml, nullptr);
    std::set<const rs::Entity*> buttons, marks;
    for (int level = 1; level <= menus::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        rs::Button* b = ml->button(level).get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->entity().id(), menus::levelButtonName(level));
        ASSERT_EQ(b->onClick.size(), 1u);
        EXPECT_EQ(b->onClick[0].text(), "#levels/menulevel." + menus::levelHandlerName(level));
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
    ASSERT_TRUE(ml->totalstar);
    EXPECT_EQ(ml->totalstar->text, "0");
    EXPECT_TRUE(ml->totalstar->entity().activeInHierarchy());
    EXPECT_EQ(ml->logic.get(), tg.byId("logic"));

    UIManager* pages = tg.get<UIManager>("levels");
    ASSERT_NE(pages, nullptr);
    std::set<const rs::UiTween*> panels;
    for (int n = 1; n <= UIManager::kPanels; ++n) panels.insert(pages->panel(n).get());
    panels.erase(nullptr);
    EXPECT_EQ(panels.size(), 9u);
}

TEST_F(Menus, EveryLevelButtonAsksForItsOwnLevel) {
    for (int level = 1; level <= menus::kLevels; ++level) tg.store().set("level" + std::to_string(level), 1);
    enter("menusence");
    menulevel* ml = tg.get<menulevel>("levels");
    ASSERT_NE(ml, nullptr);
    EXPECT_EQ(ml->totalstar->text, "120");
    for (int level = 1; level <= menus::kLevels; ++level) {
        click(menus::levelButtonName(level));
        EXPECT_EQ(ml->counter, level);
    }
    // The last press wins when the loading screen's wait ends.
    EXPECT_TRUE(active("logic"));
    tg.seconds(2.6);
    auto failed = traced("scene-failed");
    const bool asked = scene() == "ilevel120" || (!failed.empty() && failed.back() == "ilevel120");
    EXPECT_TRUE(asked) << "in " << scene();
}

TEST_F(Menus, LevelSelectionArrowsSlideThePagesAndBackLeadsToTheCharacters) {
    enter("menusence");
    auto at = [&](const char* id) { return tg.byId(id)->transform().localPosition.xy(); };
    auto tween = [&](const char* id) { return tg.get<rs::UiTween>(id); };
    tg.seconds(1);
    EXPECT_EQ(at("lm11"), tween("lm11")->inPosition);
    EXPECT_EQ(at("lm22"), tween("lm22")->outPosition);

    click("next");
    tg.seconds(1);
    EXPECT_EQ(tg.store().get("levelselection"), 3);
    EXPECT_EQ(at("lm11"), tween("lm11")->outPosition);
    EXPECT_EQ(at("lm22"), tween("lm22")->inPosition);

    for (int page = 4; page <= 10; ++page) {
        click("next");
        tg.frames(2);
    }
    EXPECT_EQ(tg.store().get("levelselection"), 10);
    EXPECT_FALSE(active("next")) << "no next page after the last";
    click("prev");
    tg.frames(2);
    EXPECT_EQ(tg.store().get("levelselection"), 9);
    EXPECT_TRUE(active("next"));

    // Coming back opens the page left last.
    enter("menusence");
    tg.seconds(1);
    EXPECT_EQ(at("lm88"), tween("lm88")->inPosition);

    click("back");
    tg.frames(1);
    EXPECT_EQ(scene(), "chselection");
}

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
    enter("star");
    std::map<std::string, std::map<std::string, int>> storeAt;  // after the first frame of each scene
    std::string shown = scene();
    bool arrived = false;
    auto clickId = [&](const std::string& id) { click(id); };
    while (tg->time().unscaledTime < kLevelStart + 0.05) {
        replay.apply(tg->time().unscaledTime, tg->devices(), clickId);
        tg.frames(1);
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
    EXPECT_EQ(levelLine.substr(0, levelLine.find(' ')), "10.000");

    EXPECT_EQ(storeAt["chselection"]["selection"], 1);
    const std::map<std::string, int> expected = {{"selection", 1},     {"totallives", 5}, {"star", 0},
                                                 {"checkpointvalue", 0}, {"counterc1", 0},  {"counterc2", 0},
                                                 {"levelselection", 2},  {"tarnel", 1},     {"totalstarnew", 0}};
    for (const auto& [key, value] : expected) EXPECT_EQ(storeAt["menusence"][key], value) << key;
}

// The same way through with the arrows, the d-pad, Enter and the gamepad's south button.
TEST_F(Menus, TheMenusCanBeWalkedWithTheKeyboardAndTheGamepad) {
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
        8.50 down <Gamepad>/dpad/left
        8.60 up <Gamepad>/dpad/left
        8.80 down <Keyboard>/enter
        8.90 up <Keyboard>/enter
    )";
    rs::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.parse(keys, "keys", &error)) << error;
    enter("star");
    auto clickId = [&](const std::string& id) { click(id); };
    while (tg->time().unscaledTime < 11.5) {
        replay.apply(tg->time().unscaledTime, tg->devices(), clickId);
        tg.frames(1);
    }
    // Down to Characters; right to the second card; down to Back, right past Rate us to Play;
    // in the level selection left from the next arrow to level 1.
    EXPECT_EQ(traced("click"), (std::vector<std::string>{"#characters", "#char2", "#play", "#b1"}));
    EXPECT_EQ(tg.store().get("selection"), 3) << "the second card stores 3";
    const auto scenes = traced("scene"), failed = traced("scene-failed");
    EXPECT_TRUE((!scenes.empty() && scenes.back() == "ilevel1") || (!failed.empty() && failed.back() == "ilevel1"));
}

// The level half is the level's own replay, shifted to the level's start in this run.
TEST(MenuFlowReplay, TheLevelHalfIsTheLevelReplayShifted) {
    std::ifstream probe(kLevelReplay);
    if (!probe) GTEST_SKIP() << kLevelReplay << " does not exist yet";
    rs::Replay menu, level;
    std::string error;
    ASSERT_TRUE(menu.load(kMenuReplay, &error)) << error;
    ASSERT_TRUE(level.load(kLevelReplay, &error)) << error;
    std::vector<rs::ReplayEvent> tail;
    for (const rs::ReplayEvent& e : menu.events())
        if (e.time >= kLevelStart - 1e-9) tail.push_back(e);
    ASSERT_EQ(tail.size(), level.events().size()) << "run tools/shift_replay.py again";
    for (size_t i = 0; i < tail.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i + 1) + " of " + kLevelReplay);
        EXPECT_EQ(tail[i].kind, level.events()[i].kind);
        EXPECT_EQ(tail[i].target, level.events()[i].target);
        EXPECT_FLOAT_EQ(tail[i].value, level.events()[i].value);
        EXPECT_NEAR(tail[i].time, level.events()[i].time + kLevelStart, 1e-6);
    }
}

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
    EXPECT_EQ(lastLine(first).rfind("state-hash ", 0), 0u) << lastLine(first);
    EXPECT_EQ(lastLine(first), lastLine(second));
    EXPECT_NE(first.find("\nselection=1\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\ntotallives=5\n"), std::string::npos) << first;

    rs::Replay replay;
    std::string error;
    ASSERT_TRUE(replay.load(kMenuReplay, &error)) << error;
    if (replay.lastTime() >= kLevelStart) {  // the level half is in: the run finishes the level
        EXPECT_NE(first.find("\nlevel1=3\n"), std::string::npos) << first;
    }
}

}  // namespace
