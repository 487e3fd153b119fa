// What the halting bosses ask of the levels that hold them: each remembers a direction
// from the start (`mr`), or a stomp before its first marker would halt it for good; and
// the world-4 boss is the level's only "box" and the only user of "lb" and "rb", since its
// bomb finds it by that tag and each stomp takes away whatever carries them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/levels/LevelCheck.h"
#include "bosses/HaltingBosses.h"
#include "bosses/RollingBoss.h"
#include "mechanisms/ForceDrives.h"
#include "platform/core/Scene.h"
#include "support/TestGame.h"

namespace {

const std::string kAssets = RS_SOURCE_DIR "/assets";

// Every breach of those rules in the loaded scene, one line each.
std::vector<std::string> haltingBossFaults(rs::test::TestGame& tg) {
    std::vector<std::string> faults;
    const auto& entities = tg->scene().entities();
    int fours = 0;
    for (const auto& e : entities) {
        HaltingBoss* boss = e->get<bosslevel3>();
        if (!boss) boss = e->get<bosslevel4>();
        if (boss && !boss->mr) faults.push_back(e->id() + ": mr is not set, so a stomp before its first marker halts it for good");
        fours += e->get<bosslevel4>() != nullptr;
    }
    if (fours == 0) return faults;
    if (fours > 1) faults.push_back("more than one bosslevel4");
    for (const auto& e : entities) {
        if (!e->activeInHierarchy()) continue;
        if (e->tag() == "box" && !e->get<bosslevel4>())
            faults.push_back(e->id() + ": tagged \"box\" beside the bosslevel4, which its bomb may take for the boss");
        if (e->get<level1bossnew>() || e->get<bosslevel3>() || e->get<formovbleblock>() || e->get<forwheel>() ||
            e->get<updownforce>())
            faults.push_back(e->id() + ": turns at \"lb\"/\"rb\", which the bosslevel4 takes away at each stomp");
    }
    for (const char* tag : {"lb", "rb"})
        if (tg->scene().findAllTagged(tag).size() != 1)
            faults.push_back(std::string("not exactly one \"") + tag + "\" marker for the bosslevel4");
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

TEST(HaltingBossLevels, EveryShippedBossRemembersADirectionAndTheWorld4ArenaKeepsItsTagsToItself) {
    std::string error;
    const auto list = levels::buildList(kAssets, &error);
    ASSERT_FALSE(list.empty()) << error;
    int checked = 0;
    for (const std::string& scene : list) {
        std::ifstream in(kAssets + "/scenes/" + scene + ".json");
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("boss-slider") == std::string::npos && text.str().find("bosslevel3") == std::string::npos &&
            text.str().find("bosslevel4") == std::string::npos)
            continue;
        SCOPED_TRACE(scene);
        rs::test::TestGame tg;
        ASSERT_TRUE(tg.loadFile(kAssets + "/scenes/" + scene + ".json", &error)) << error;
        EXPECT_TRUE(haltingBossFaults(tg).empty()) << scene << joined(haltingBossFaults(tg));
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no level holds a halting boss";
}

TEST(HaltingBossLevels, TheCheckFindsEachBreach) {
    const char* boss4 = R"({"id":"boss","tag":"box","components":[{"type":"bosslevel4","mr":true}]},
        {"id":"lb","tag":"lb"},{"id":"rb","tag":"rb"})";
    struct Case {
        const char* name;
        std::string entities;
        const char* fault;  // a part of the one fault expected; null: none
    } cases[] = {
        {"sound", boss4, nullptr},
        {"no direction", R"({"id":"boss","components":[{"type":"bosslevel3"}]})", "mr is not set"},
        {"second box", std::string(boss4) + R"(,{"id":"crate","tag":"box"})", "tagged \"box\""},
        {"inactive box", std::string(boss4) + R"(,{"id":"crate","tag":"box","active":false})", nullptr},
        {"a block between bounds", std::string(boss4) + R"(,{"id":"block","components":[{"type":"RigidBody"},{"type":"formovbleblock"}]})",
         "turns at"},
        {"a second marker", std::string(boss4) + R"(,{"id":"lb2","tag":"lb"})", "exactly one \"lb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rs::test::TestGame tg;
        ASSERT_TRUE(tg.load(R"({"entities":[)" + c.entities + "]}"));
        const auto faults = haltingBossFaults(tg);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << joined(faults);
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << joined(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

}  // namespace
