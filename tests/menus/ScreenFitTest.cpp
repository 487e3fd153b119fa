// `ratio` stretches its background to the camera's width, whatever the camera's
// shape, and says what it cannot do.

#include <gtest/gtest.h>

#include "menus/ScreenFit.h"
#include "platform/render/Sprite.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The sprite text goes directly before the `ratio` component, so it must be empty or end in a
// comma. The camera stands off the origin and the sky is its child with an offset and a scale of
// its own, so a wrong centre or a leftover scale would show.
std::string scene(float aspect, const std::string& sprite, bool cameraActive = true) {
    return R"({"entities":[
        {"id":"cam","tag":"MainCamera","active":)" + std::string(cameraActive ? "true" : "false") +
           R"(,"position":[7,1,-10],"components":[{"type":"Camera","orthographicSize":6,"aspect":)" + std::to_string(aspect) + R"(}]},
        {"id":"sky","parent":"#cam","position":[3,3],"scale":[0.5,0.5],"components":[)" + sprite +
           R"({"type":"ratio","myhight":12.5}]}]})";
}

// Looks for the text anywhere in a line, as trace lines may carry more than the message.
bool logged(TestGame& tg, const std::string& text) {
    for (const auto& line : tg->trace().lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(ratio, FitsTheCamerasWidthAtEveryShape) {
    struct Case {
        float aspect;
        bool portrait;
    };
    for (const Case& c : {Case{16.0f / 9, false}, Case{4.0f / 3, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(c.aspect);
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.load(scene(c.aspect, R"({"type":"Sprite","size":[2,1]},)"), &error)) << error;
        tg.frames(1);
        const rs::Transform& t = tg.byId("sky")->transform();
        // An orthographic size of 6 makes the view 12 high, so 12 x aspect wide. At 16:9 that is
        // 21.33, and a sprite 2 wide needs a scale of 10.67.
        EXPECT_NEAR(t.localScale.x, 2 * 6 * c.aspect / 2, 1e-4) << "the sprite's own width, 2, is the screen's";
        // The height does not follow the camera: `myhight` is taken as the vertical scale as it
        // stands.
        EXPECT_FLOAT_EQ(t.localScale.y, 12.5f);
        EXPECT_EQ(t.localPosition, rs::Vec3(0, 0, 100)) << "centred on the camera, far behind";
        EXPECT_NEAR(tg.byId("sky")->get<rs::Sprite>()->boundsSize().x, 12 * c.aspect, 1e-3);
        // The warning belongs to a view higher than wide, here only the aspect of 0.5.
        EXPECT_EQ(logged(tg, "Portrait screen means SpriteBackground has a gap at the bottom!"), c.portrait);
        EXPECT_TRUE(tg->log().errors().empty());
    }
}

// A width of 0 would mean dividing by zero, so it is reported with the same message as an absent
// sprite.
TEST(ratio, WithoutASpriteOrWithOneOfNoWidthItSaysSoAndLeavesTheEntityAlone) {
    for (const std::string& sprite : {std::string(""), std::string(R"({"type":"Sprite","size":[0,1]},)")}) {
        SCOPED_TRACE(sprite);
        TestGame tg;
        std::string error;
        ASSERT_TRUE(tg.load(scene(16.0f / 9, sprite), &error)) << error;
        tg.frames(3);
        // Three frames ran and one error is logged, so the report is not repeated every frame.
        ASSERT_EQ(tg->log().errors().size(), 1u);
        EXPECT_NE(tg->log().errors().front().find("entity 'sky': ratio: Sprite is null."), std::string::npos)
            << tg->log().errors().front();
        const rs::Transform& t = tg.byId("sky")->transform();
        EXPECT_EQ(t.localPosition, rs::Vec3(3, 3, 0));
        EXPECT_EQ(t.localScale, rs::Vec3(0.5f, 0.5f, 1));
    }
}

TEST(ratio, ALateCameraIsFittedOnceItIsThere) {
    TestGame tg;
    std::string error;
    // The fitter stands outside the camera here, so that it is created before the camera wakes.
    const std::string doc = R"({"entities":[
        {"id":"cam","tag":"MainCamera","active":false,"components":[{"type":"Camera","orthographicSize":6,"aspect":2}]},
        {"id":"sky","components":[{"type":"Sprite","size":[4,1]},{"type":"ratio","myhight":3}]}]})";
    ASSERT_TRUE(tg.load(doc, &error)) << error;
    tg.frames(5);
    // Five frames without an active camera change nothing, and the fitter keeps waiting.
    EXPECT_FLOAT_EQ(tg.byId("sky")->transform().localScale.x, 1);
    tg.byId("cam")->setActive(true);
    tg.frames(1);
    // The view is 2 x 6 x 2 = 24 wide and the sprite 4, which gives a scale of 6.
    EXPECT_FLOAT_EQ(tg.byId("sky")->transform().localScale.x, 2 * 6 * 2 / 4.0f);
    EXPECT_FLOAT_EQ(tg.byId("sky")->transform().localScale.y, 3);
}

}  // namespace
