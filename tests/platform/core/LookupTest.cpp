// A lookup by tag that keeps looking: a behaviour that starts before the camera
// or the ball is switched on still finds it once it is, and finds the next one
// when the first is gone.

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Game.h"
#include "platform/core/Lookup.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Takes the camera at its start, as several behaviours do, and reads it every frame.
class CameraWatcher : public Behaviour {
public:
    Lookup<Camera> camera{"MainCamera"};
    Lookup<> ball{"p"};
    std::string seen;
    void onStart() override { look(); }
    void onFrame() override { look(); }
    void look() {
        Camera* c = camera.get(game());
        seen = c ? c->entity().id() : "";
    }
};

struct Lookups : ::testing::Test {
    TestGame tg{[](Registry& r) { r.add<CameraWatcher>("CameraWatcher", false); }};
    CameraWatcher* watcher = nullptr;
    void SetUp() override {
        ASSERT_TRUE(tg.load(R"({"entities":[
            {"id":"watcher","components":[{"type":"CameraWatcher"}]},
            {"id":"cam1","tag":"MainCamera","active":false,"components":[{"type":"Camera"}]},
            {"id":"cam2","tag":"MainCamera","active":false,"components":[{"type":"Camera"}]},
            {"id":"plain","tag":"MainCamera"},
            {"id":"ball","tag":"p","active":false}]})"));
        watcher = tg.get<CameraWatcher>("watcher");
    }
};

TEST_F(Lookups, WhatIsInactiveAtTheStartIsFoundOnceItIsSwitchedOn) {
    tg.frames(2);
    EXPECT_EQ(watcher->seen, "") << "an active carrier of the tag without a Camera is not it";
    EXPECT_EQ(watcher->ball.get(tg.game()), nullptr);
    tg.byId("cam2")->setActive(true);
    tg.byId("ball")->setActive(true);
    tg.frames(1);
    EXPECT_EQ(watcher->seen, "cam2");
    EXPECT_EQ(watcher->ball.get(tg.game()), tg.byId("ball"));
}

TEST_F(Lookups, WhatWasFoundIsKeptWhileItExistsAndLookedForAgainWhenItIsGone) {
    tg.byId("cam1")->setActive(true);
    tg.frames(1);
    ASSERT_EQ(watcher->seen, "cam1");
    tg.byId("cam2")->setActive(true);
    tg.byId("cam1")->setActive(false);
    tg.frames(1);
    EXPECT_EQ(watcher->seen, "cam1") << "a found camera is kept, even while inactive";
    tg->destroy(tg.byId("cam1"));
    tg.frames(2);
    EXPECT_EQ(watcher->seen, "cam2") << "once it is gone, the next one is found";
    watcher->camera.setTag("nothing");
    tg.frames(1);
    EXPECT_EQ(watcher->seen, "");
}

}  // namespace
