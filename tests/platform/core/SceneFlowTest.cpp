// Scene loads: persistence, reload by build position, and a failed load that keeps the game where it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

class Keeper : public Behaviour {
public:
    int starts = 0;
    void onCreate() override { entity().setPersistent(true); }
    void onStart() override { ++starts; }
};

// A small assets folder with a build list, written per test.
struct Assets {
    std::string dir;
    explicit Assets(const std::string& root) : dir(root + "/assets") {
        std::filesystem::create_directories(dir + "/scenes");
        write("scenes/build.json", R"({"scenes":["one","two"]})");
        write("scenes/one.json", R"({"entities":[{"id":"music","components":[{"type":"Keeper"}]},{"id":"a","tag":"x"}]})");
        write("scenes/two.json", R"({"entities":[{"id":"b","tag":"x"}]})");
        write("scenes/broken.json", R"({"entities":[{"id":"c","components":[{"type":"Nope"}]}]})");
        write("settings.json", R"({"fallbackScene":"two"})");
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir + "/" + rel) << text; }
};

std::string tempRoot() {
    static int n = 0;
    auto p = std::filesystem::temp_directory_path() / ("rollstomp-flow-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(p);
    return p.string();
}

TEST(SceneFlow, PersistentEntitiesSurviveLoadsAndReloadUsesTheBuildPosition) {
    Assets assets(tempRoot());
    TestGame tg([](Registry& r) { r.add<Keeper>("Keeper", false); }, assets.dir);
    ASSERT_TRUE(tg->loadSceneNow("one"));
    EXPECT_EQ(tg->scene().buildIndex, 0);
    tg.frames(1);
    Ref<Entity> music(tg.byId("music"));
    tg->requestScene("two");
    tg.frames(1);
    EXPECT_EQ(tg->scene().name, "two");
    EXPECT_TRUE(music) << "persistent entity kept";
    EXPECT_EQ(tg.byId("a"), nullptr);
    EXPECT_NE(tg.byId("b"), nullptr);
    tg->requestReload();
    tg.frames(1);
    EXPECT_EQ(tg->scene().name, "two");
    EXPECT_EQ(tg->scene().buildIndex, 1);
    EXPECT_EQ(music->get<Keeper>()->starts, 1);
    EXPECT_NE(tg->trace().lines().back().find("scene two"), std::string::npos);
}

TEST(SceneFlow, AFailedLoadIsReportedAndFallsBackInsteadOfPlayingHalfAScene) {
    Assets assets(tempRoot());
    TestGame tg([](Registry& r) { r.add<Keeper>("Keeper", false); }, assets.dir);
    ASSERT_TRUE(tg->loadSceneNow("one"));
    tg->requestScene("broken");
    tg.frames(1);
    ASSERT_FALSE(tg->log().errors().empty());
    EXPECT_NE(tg->log().errors().back().find("Nope"), std::string::npos);
    EXPECT_EQ(tg->scene().name, "two") << "the fallback scene of the settings";
    EXPECT_EQ(tg.byId("c"), nullptr) << "nothing of the broken scene is left";
    tg->requestScene("missing-scene");
    tg.frames(1);
    EXPECT_NE(tg->log().errors().back().find("missing-scene"), std::string::npos);
    EXPECT_EQ(tg->scene().name, "two");
}

}  // namespace
