// The camera triggers stop and resume the camera's following of the ball, also when
// the level's camera was still switched off as they started.

#include <gtest/gtest.h>

#include "platform/camera/CameraFollow.h"
#include "TriggerScene.h"

using namespace triggertest;

namespace {

// Adds the resuming trigger around x = 8, reaching from 7 to 9, and the camera to the shared
// trigger scene. A smoothTime of 0 lets the camera reach the ball at once, so positions can be
// compared without waiting out a glide.
std::string cameraScene(bool cameraActive) {
    return triggerScene(R"({"type":"disablefallow"})",
                        std::string(R"(,{"id":"resume","layer":"Trigger","position":[8,0],"components":[
                {"type":"BoxCollider","isTrigger":true,"size":[2,2]},{"type":"enblefallow"}]},
            {"id":"cam","tag":"MainCamera","active":)") +
                            (cameraActive ? "true" : "false") +
                            R"(,"components":[{"type":"Camera"},{"type":"CameraFollow","smoothTime":0}]})");
}

class CameraSwitch : public ::testing::TestWithParam<bool> {};

TEST_P(CameraSwitch, StopsAndResumesTheFollowingAtEveryEntry) {
    const bool activeAtStart = GetParam();
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(cameraScene(activeAtStart), &error)) << error;
    tg.seconds(0.2);
    rs::Entity& cam = *tg.byId("cam");
    // An inactive camera is still found by its id. It is switched on only now, so a trigger that
    // looked for it just once, at its start, could have missed it.
    if (!activeAtStart) cam.setActive(true);  // the level manager's switch, after the triggers started
    auto& follow = *cam.get<rs::CameraFollow>();

    // The second round shows that both triggers work again after their first use.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        enter(tg);
        EXPECT_FALSE(follow.isEnabled());
        const float stoppedAt = cam.transform().position().x;
        // At x = 4 the ball is short of the resuming trigger, so a camera that moves here was
        // never stopped.
        moveTo(tg, "ball", 4, 0);
        EXPECT_FLOAT_EQ(cam.transform().position().x, stoppedAt) << "the view stays behind";
        moveTo(tg, "ball", 8, 0);
        EXPECT_TRUE(follow.isEnabled());
        tg.seconds(0.1);
        EXPECT_FLOAT_EQ(cam.transform().position().x, 8) << "the view catches up";
        // The next round needs a fresh entry, so the ball has to go out first.
        leave(tg);
    }
    EXPECT_TRUE(traced(tg, " warning ").empty());
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraSwitch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Active" : "InactiveAtStart"; });

}  // namespace
