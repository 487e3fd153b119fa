// What every level scene must satisfy, checked once for all of them: one case per
// level of the build list (and per level file the list lacks), its clear replay as a
// case of its own, the fixtures that break each rule, and the level table in
// docs/levels.md kept current. The rules are in app/levels/LevelCheck.cpp, what
// behaviours need in tools/levels/level-rules.json; docs/levels.md explains both.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/levels/LevelCheck.h"
#include "app/levels/ReplayCheck.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Registry.h"
#include "support/Command.h"
#include "support/TestGame.h"

namespace {

// Runs levels::checkLevel and levels::checkClearReplay over two kinds of scene: the ones under
// assets, and scenes composed from a base JSON file plus a small delta. Both kinds go through the
// same functions, so the fixtures show that a check which passes a shipped level does notice the
// fault it is for. Composed scenes are written into a TestGame's temporary folder and handed on as
// a levels::Level that names the file. The content checks share one rule book, loaded on first
// use; a test that needs other rules alters a copy.
const std::string kAssets = RS_SOURCE_DIR "/assets";
const std::string kFixtures = RS_FIXTURES "/levels/";

// The function-local static loads the book once per process. If loading fails, the failure is
// recorded only in the test that asked first; later tests get the book as the failed load left it.
const levels::RuleBook& ruleBook() {
    static const levels::RuleBook book = [] {
        levels::RuleBook b;
        std::string error;
        // The fatal ASSERT macros need a function that returns void, so this records a non-fatal
        // failure and still returns a book.
        if (!levels::RuleBook::load(RS_SOURCE_DIR "/" + std::string(levels::kRuleBookFile), b, &error))
            ADD_FAILURE() << error;
        return b;
    }();
    return book;
}

// Each fault starts with a line break, so the list stands below gtest's own message; no faults
// give an empty string.
std::string report(const std::vector<levels::Fault>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + levels::describe(f);
    return out;
}

// gtest accepts only letters, digits and underscores in parameter names: "loads-typo" becomes
// "loads_typo". Names must still differ after this, because gtest refuses duplicates.
std::string testName(std::string n) {
    // The cast in the loop matters: isalnum is undefined for a negative char.
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// ---- every shipped level -----------------------------------------------------------------

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, MeetsTheContentRules) {
    std::string error;
    const auto list = levels::buildList(kAssets, &error);
    // With an empty list checkLevel would report the scene as absent from it, so a list that
    // cannot be read stops the test here with its own error.
    ASSERT_FALSE(list.empty()) << error;
    rs::test::TestGame tg;
    const auto faults = levels::checkLevel(tg, levels::shippedLevel(GetParam(), kAssets), ruleBook(), list);
    EXPECT_TRUE(faults.empty()) << report(faults);
}

TEST_P(EveryLevel, ItsClearReplayRatesItThreeFromAFreshStore) {
    const auto faults = levels::checkClearReplay(levels::shippedLevel(GetParam(), kAssets), kAssets);
    EXPECT_TRUE(faults.empty()) << report(faults);
}

// The scenes are gathered when gtest registers its tests, so a new scene gets both cases above
// without an edit here.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(levels::levelScenes(kAssets)),
                         [](const testing::TestParamInfo<std::string>& info) { return testName(info.param); });

TEST(LevelRuleBook, NamesOnlyRegisteredBehavioursAndFieldsThatCanBeLeftEmpty) {
    rs::test::TestGame tg;  // registers every type of the game
    const auto mistakes = ruleBook().mistakes(tg.registry());
    EXPECT_TRUE(mistakes.empty()) << ::testing::PrintToString(mistakes);
    // An empty table has no mistakes either; this keeps the check above from passing on nothing.
    EXPECT_FALSE(ruleBook().behaviours.empty());
}

// ---- the fixtures: the base level meets every rule, each other breaks one ---------------------

// A behaviour that only the tests register, so the rule table can never have its row.
class unlistedprobe final : public rs::Behaviour {};

// The base level with the fixture's entities put in: one with a base entity's id
// replaces it, one with "drop" removes it.
std::string composed(const std::string& fixture) {
    // A file that cannot be opened makes parse throw, which gtest reports as a failure of the
    // running test.
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in);
    };
    nlohmann::json base = read(kFixtures + "base.json");
    // A reference into base, so the edits below show up in base.dump().
    nlohmann::json& entities = base["entities"];
    if (fixture == "base") return base.dump();
    const nlohmann::json delta = read(kFixtures + fixture + ".json");
    // Only the delta's "entities" are used; its other keys have no effect. The key must exist, as
    // must "id" in each entity, because operator[] on a const json does not cope with a missing
    // key.
    for (const nlohmann::json& e : delta["entities"]) {
        auto same = std::find_if(entities.begin(), entities.end(), [&](const nlohmann::json& b) { return b["id"] == e["id"]; });
        // The presence of "drop" decides, not its value. Dropping an id that the base lacks
        // changes nothing.
        if (e.contains("drop")) {
            if (same != entities.end()) entities.erase(same);
        } else if (same != entities.end()) {
            *same = e;
        } else {
            entities.push_back(e);
        }
    }
    return base.dump();
}

// The fixture's name serves as file name, scene name and build list entry, so faults can be
// matched to it by scene. With listed false the list stays empty.
std::vector<levels::Fault> checkFixture(const std::string& fixture, bool listed = true) {
    // Registered so that a scene can hold the probe and the missing row is what gets reported.
    rs::test::TestGame tg([](rs::Registry& r) { r.add<unlistedprobe>("unlistedprobe", false); });
    const std::string path = tg.tempDir() + "/" + fixture + ".json";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // checkLevel reads it.
    std::ofstream(path) << composed(fixture);
    // The number has to agree with the base scene's rating key, "level200".
    levels::Level level{fixture, path, kFixtures + "base-clear.replay", 200};
    std::vector<std::string> list;
    if (listed) list.push_back(fixture);
    return levels::checkLevel(tg, level, ruleBook(), list);
}

TEST(LevelFixtures, TheBaseLevelMeetsEveryRuleAndItsReplayFinishesIt) {
    const auto content = checkFixture("base");
    EXPECT_TRUE(content.empty()) << report(content);
    rs::test::TestGame scratch;
    const std::string path = scratch.tempDir() + "/base.json";
    std::ofstream(path) << composed("base");
    const auto faults = levels::checkClearReplay({"base", path, kFixtures + "base-clear.replay", 200}, kAssets);
    EXPECT_TRUE(faults.empty()) << report(faults);
}

// One row of the table below: entity must match in full, message only in part.
struct Breaks {
    const char* fixture;
    const char* rule;
    const char* entity;   // "" for a rule of the whole level
    const char* message;  // a part of the message
};

// gtest finds this by argument lookup, so it must stay in the namespace of Breaks; without it a
// failure would print the struct's raw bytes.
void PrintTo(const Breaks& b, std::ostream* os) { *os << b.fixture; }

class EachFixture : public ::testing::TestWithParam<Breaks> {};

// Several faults are allowed if all carry the row's rule and scene and at least one is the fault
// described.
TEST_P(EachFixture, BreaksItsRuleAndNoOther) {
    const Breaks& b = GetParam();
    const auto faults = checkFixture(b.fixture);
    ASSERT_FALSE(faults.empty()) << "the check passes " << b.fixture;
    bool named = false;
    for (const auto& f : faults) {
        EXPECT_EQ(f.rule, b.rule) << levels::describe(f);
        EXPECT_EQ(f.scene, b.fixture);
        // Entity and message must match in the same fault; one fault with the right entity and
        // another with the right text do not add up.
        named |= f.entity == b.entity && f.message.find(b.message) != std::string::npos;
    }
    EXPECT_TRUE(named) << "no fault names '" << b.entity << "' with \"" << b.message << "\":" << report(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, EachFixture,
    ::testing::Values(
        Breaks{"loads-typo", levels::rule::loads, "", "txet"},
        Breaks{"manager-two", levels::rule::manager, "GameManger2", "2 level managers"},
        Breaks{"manager-untagged", levels::rule::manager, "GameManger", "tagged \"manager\""},
        Breaks{"number-wrong", levels::rule::number, "GameManger", "\"level7\""},
        Breaks{"exit-none", levels::rule::exit, "", "0 exits"},
        Breaks{"characters-not-a-ball", levels::rule::characters, "GameManger", "p3 is 'hint'"},
        Breaks{"stars-fourteen", levels::rule::stars, "", "14 star pickups; it needs 15"},
        Breaks{"checkpoint-spawn-in-flag", levels::rule::checkpoints, "spawn", "inside the first flag's trigger"},
        Breaks{"checkpoint-spawn-in-air", levels::rule::checkpoints, "flag2.spawn", "not on the ground"},
        Breaks{"checkpoint-flags-reversed", levels::rule::checkpoints, "flag2", "comes before the first flag"},
        Breaks{"references-unset", levels::rule::references, "plate", "lestineffect.mylisten is not set"},
        Breaks{"references-no-markers", levels::rule::references, "z1", "no turn marker on its right"},
        Breaks{"references-patrol-over-pit", levels::rule::references, "z1", "walks off its ground at x 73"},
        Breaks{"references-missing-tag", levels::rule::references, "fire", "tagged \"fcircle\""},
        Breaks{"references-no-row", levels::rule::references, "stranger", "unlistedprobe has no row"},
        Breaks{"hud-star-under-hud", levels::rule::hudBand, "s15", "HUD band"},
        Breaks{"texts-empty-hint", levels::rule::texts, "hint", "without its text"},
        Breaks{"texts-blank-signpost", levels::rule::texts, "signpost.name", "without its text"},
        Breaks{"music-other-world", levels::rule::music, "", "plays world3music at the start; it needs bonusmusic"},
        Breaks{"background-missing", levels::rule::background, "chars.cam3", "no background under it"}),
    [](const testing::TestParamInfo<Breaks>& info) { return testName(info.param.fixture); });

// A room of the second list is not numbered: it is rated under its own name, and one that holds a
// boss is a fight with the fights' loop.
TEST(LevelFixtures, ARoomOfTheSecondListIsRatedUnderItsNameAndAFightAmongThemPlaysTheFightsLoop) {
    struct Case {
        const char* fixture;
        const char* rule;     // nullptr: no fault
        const char* message;
    } cases[] = {
        {"base", levels::rule::number, "\"level200\"; a room of the second list is rated under \"hlevel9\""},
        {"room-named", nullptr, ""},
        {"room-fight", levels::rule::music, "plays bonusmusic at the start; it needs bossmusic"},
    };
    // Each fixture is written as hlevel9.json, so the expected key follows from the scene's name
    // and not the fixture's. The base is clean as level 200 but has a fault here, since its key is
    // still "level200".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        rs::test::TestGame tg;
        const std::string path = tg.tempDir() + "/hlevel9.json";
        std::ofstream(path) << composed(c.fixture);
        // No number is what makes this a room.
        const levels::Level room{"hlevel9", path, "", std::nullopt};
        const auto faults = levels::checkLevel(tg, room, ruleBook(), {"hlevel9"});
        if (!c.rule) {
            EXPECT_TRUE(faults.empty()) << report(faults);
            continue;
        }
        // Fatal, because faults[0] below must exist.
        ASSERT_EQ(faults.size(), 1u) << report(faults);
        EXPECT_EQ(faults[0].rule, c.rule);
        EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].message;
    }
}

// A tag that no entity of the level holds is enough when a behaviour's template brings it.
TEST(LevelFixtures, ATagThatASpawnedTemplateBringsCounts) {
    // Counterpart of the "references-missing-tag" row, which expects a fault.
    const auto faults = checkFixture("references-tag-spawned");
    EXPECT_TRUE(faults.empty()) << report(faults);
}

TEST(LevelFixtures, ALevelMissingFromTheBuildListIsNamed) {
    const auto faults = checkFixture("base", false);
    ASSERT_EQ(faults.size(), 1u) << report(faults);
    // Pins the whole text, so a change to the wording or to describe's layout shows up here.
    EXPECT_EQ(levels::describe(faults[0]), "base: build list: the scene is not in the build list (assets/scenes/build.json)");
}

TEST(LevelFixtures, AFightDeclaredWithFewerPickupsPassesWithThatNumberOnly) {
    // A copy, since the shared book is const and serves the other tests.
    levels::RuleBook book = ruleBook();
    book.fewerStarPickups["stars-fourteen"] = 14;
    rs::test::TestGame tg;
    const std::string path = tg.tempDir() + "/f.json";
    std::ofstream(path) << composed("stars-fourteen");
    const levels::Level fight{"stars-fourteen", path, "", 200};
    EXPECT_TRUE(levels::checkLevel(tg, fight, book, {"stars-fourteen"}).empty());

    // The declared number is exact, not a minimum: 14 pickups fail against 10 just as they fail
    // against the usual 15.
    book.fewerStarPickups["stars-fourteen"] = 10;
    rs::test::TestGame again;
    const auto faults = levels::checkLevel(again, fight, book, {"stars-fourteen"});
    ASSERT_EQ(faults.size(), 1u) << report(faults);
    EXPECT_NE(faults[0].message.find("14 star pickups; it needs 10"), std::string::npos) << faults[0].message;
}

TEST(LevelFixtures, AReplayThatStopsShortOrIsMissingIsNamed) {
    rs::test::TestGame scratch;
    const std::string path = scratch.tempDir() + "/base.json";
    std::ofstream(path) << composed("base");
    struct Case {
        std::string replay, message;
    } cases[] = {{kFixtures + "base-stops-short.replay", "never reaches the exit"},
                 {kFixtures + "no-such.replay", "has no clear replay"}};
    // Both cases play the same scene and fall under the same rule; only the message tells a replay
    // that ends early from one that does not exist.
    for (const Case& c : cases) {
        const auto faults = levels::checkClearReplay({"base", path, c.replay, 200}, kAssets);
        ASSERT_EQ(faults.size(), 1u) << report(faults);
        EXPECT_EQ(faults[0].rule, levels::rule::replay);
        EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << faults[0].message;
    }
}

// ---- the level table --------------------------------------------------------------------------

TEST(LevelTable, TheCommittedTableInDocsIsWhatTheToolWrites) {
    // The script's exit code is the verdict, and its output is kept to explain a failure.
    std::string out;
    EXPECT_EQ(rs::test::runCommand("python3 " RS_SOURCE_DIR "/tools/levels/level_table.py --check --rollstomp " RS_EXECUTABLE, &out), 0)
        << out;
}

}  // namespace
