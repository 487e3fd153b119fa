// Scene loads: persistence, reload by build position, and a failed load that keeps the game where it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/render/Frame.h"
#include "platform/ui/Notices.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Placed on the "music" entity of scene one. Because that entity outlives scene changes, the same
// Keeper sees each load in a test: starts shows whether onStart ran again, and failed collects
// what onLoadFailed reported.
class Keeper : public Behaviour {
public:
    int starts = 0;
    std::vector<std::string> failed;  // the scenes it heard could not be opened
    // Set on creation, so the mark is in place before another scene can be asked for. Without it
    // "music" would go away with scene one.
    void onCreate() override { entity().setPersistent(true); }
    void onStart() override { ++starts; }
    void onLoadFailed(const std::string& scene) override { failed.push_back(scene); }
};

// A small assets folder with a build list, written per test.
struct Assets {
    std::string dir;
    explicit Assets(const std::string& root) : dir(root + "/assets") {
        // The folders must exist before the first write, because an ofstream creates no
        // directories and fails silently.
        std::filesystem::create_directories(dir + "/scenes");
        // The order here gives the build positions: one is 0 and two is 1. The broken scene has a
        // file but no place in the list, and its component type is not registered.
        write("scenes/build.json", R"({"scenes":["one","two"]})");
        write("scenes/one.json", R"({"entities":[{"id":"music","components":[{"type":"Keeper"}]},{"id":"a","tag":"x"}]})");
        write("scenes/two.json", R"({"entities":[{"id":"b","tag":"x"}]})");
        write("scenes/broken.json", R"({"entities":[{"id":"c","components":[{"type":"Nope"}]}]})");
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir + "/" + rel) << text; }
};

// The process id keeps test processes running side by side apart, and the counter keeps calls
// within one process apart.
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
    // A Ref can be asked after the load whether its entity still exists; a plain pointer could not
    // tell.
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
    // Two loads have passed since the first start, and the kept behaviour was not started again.
    EXPECT_EQ(music->get<Keeper>()->starts, 1);
    EXPECT_NE(tg->trace().lines().back().find("scene two"), std::string::npos);
}

TEST(SceneFlow, AFailedLoadLeavesThePlayerWhereTheyWereAndSaysSoOnScreen) {
    Assets assets(tempRoot());
    TestGame tg([](Registry& r) { r.add<Keeper>("Keeper", false); }, assets.dir);
    ASSERT_TRUE(tg->loadSceneNow("one"));
    tg.frames(1);
    Keeper* keeper = tg.get<Keeper>("music");
    ASSERT_NE(keeper, nullptr);
    struct Case {
        const char* scene;
        const char* why;  // in the message
    } cases[] = {{"broken", "Nope"}, {"missing-scene", "missing-scene"}};
    // Both cases run in one game, so the second also shows that a failed load leaves the game able
    // to take another request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        tg->requestScene(c.scene);
        tg.frames(1);
        ASSERT_FALSE(tg->log().errors().empty());
        EXPECT_NE(tg->log().errors().back().find(c.why), std::string::npos);
        EXPECT_EQ(tg->scene().name, "one") << "the scene that asked goes on";
        EXPECT_NE(tg.byId("a"), nullptr);
        EXPECT_EQ(tg.byId("c"), nullptr) << "nothing of the broken scene is left";
        EXPECT_EQ(keeper->failed.back(), c.scene) << "its behaviours hear of it";

        const Notices& notice = notices(tg.game());
        EXPECT_TRUE(notice.showing());
        EXPECT_NE(notice.title().find(c.scene), std::string::npos) << notice.title();
        EXPECT_NE(notice.detail().find(c.why), std::string::npos) << notice.detail();
        DrawList list;
        collectFrame(tg.game(), list);
        const bool drawn = std::any_of(list.commands().begin(), list.commands().end(), [&](const DrawCommand& d) {
            return d.shape == ShapeKind::Text && d.text == notice.title();
        });
        EXPECT_TRUE(drawn) << "on the screen, not only in the log";
    }
    // One call for each failed load. Looking at back() inside the loop would not notice a repeated
    // call.
    EXPECT_EQ(keeper->failed.size(), 2u);
    // The extra tenth of a second carries the clock clearly past the end of the notice.
    tg.seconds(Notices::kSeconds + 0.1);
    EXPECT_FALSE(notices(tg.game()).showing()) << "and gone after a while";
}

}  // namespace
