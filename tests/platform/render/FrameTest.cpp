// What the renderer is handed: sprites with their looks, only what is active
// and visible, world before screen, sorted by order; the view of the active
// camera; letterboxing in windows of any shape.

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/Frame.h"
#include "platform/render/Sprite.h"
#include "platform/render/Viewport.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

// Five entities are loaded but only two may be drawn: one is left out by its sprite's visible
// flag, one by its own active flag and one by its parent's.
TEST(Frame, SpritesAreDrawnWithTheirLookInOrderAndOnlyWhileShown) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"front","position":[1,2],"scale":[2,3],"rotation":30,"components":[
        {"type":"Sprite","shape":"heart","size":[0.5,0.5],"color":[1,0,0,0.5],"flipX":true,"order":9,"face":3}]},
      {"id":"back","components":[{"type":"Sprite","shape":"circle","order":-2}]},
      {"id":"hidden","components":[{"type":"Sprite","visible":false}]},
      {"id":"off","active":false,"components":[{"type":"Sprite"}]},
      {"id":"parent","active":false,"children":[{"id":"child","components":[{"type":"Sprite"}]}]}
    ]})", &err)) << err;
    tg.frames(1);
    DrawList list;
    collectFrame(tg.game(), list);
    const Sprite* front = tg.get<Sprite>("front");
    const Sprite* back = tg.get<Sprite>("back");
    ASSERT_EQ(list.commands().size(), 2u) << "hidden and inactive sprites are left out";
    EXPECT_EQ(list.commands()[0].source, back) << "lower order first";
    EXPECT_EQ(list.commands()[1].source, front);
    const DrawCommand& f = list.commands()[1];
    EXPECT_EQ(f.shape, ShapeKind::Heart);
    EXPECT_EQ(f.position, Vec2(1, 2));
    EXPECT_FLOAT_EQ(f.rotation, 30);
    // The drawn size is the sprite's size times the entity's scale: 0.5 * 2 = 1 across and 0.5 * 3
    // = 1.5 up.
    EXPECT_FLOAT_EQ(f.size.x, 1.0f);
    EXPECT_FLOAT_EQ(f.size.y, 1.5f);
    EXPECT_FLOAT_EQ(f.color.a, 0.5f);
    EXPECT_TRUE(f.flipX);
    EXPECT_EQ(f.face, 3);

    tg.get<Sprite>("front")->setEnabled(false);
    // The child's own flag was never off, so switching on the parent alone must bring it back.
    tg.byId("parent")->setActive(true);
    // The list still holds the first frame's commands, so the check that front is gone also needs
    // collectFrame to start the list afresh. The reference f points into the old contents and is
    // not read after this.
    collectFrame(tg.game(), list);
    bool child = false, frontDrawn = false;
    for (const DrawCommand& c : list.commands()) {
        child = child || c.source == tg.get<Sprite>("child");
        frontDrawn = frontDrawn || c.source == front;
    }
    EXPECT_TRUE(child);
    EXPECT_FALSE(frontDrawn);
}

// The sprite's order of 100000 would put it last if order alone counted; the space has to be
// compared before the order.
TEST(Frame, ScreenCommandsDrawAfterEveryWorldCommand) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ui","components":[{"type":"Canvas"}],"children":[
        {"id":"bar","components":[{"type":"UiRect","size":[100,20]},{"type":"Image"}]}]},
      {"id":"top","components":[{"type":"Sprite","order":100000}]}
    ]})", &err)) << err;
    DrawList list;
    collectFrame(tg.game(), list);
    // One command comes from the sprite and one from the image; the canvas and the bare rectangle
    // add none of their own.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].space, Space::World);
    EXPECT_EQ(list.commands()[1].space, Space::Screen);
}

TEST(Frame, SpriteBoundsFollowScaleAndAPolygonsOutline) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"tile","position":[4,1],"scale":[-2,1],"components":[{"type":"Sprite","size":[3,1]}]},
      {"id":"poly","position":[0,0],"components":[{"type":"Sprite","shape":"polygon","points":[[1,0],[3,0],[3,4]],"size":[2,1]}]}
    ]})", &err)) << err;
    const Sprite* tile = tg.get<Sprite>("tile");
    // The width is the absolute value of 3 * -2, since a negative scale mirrors and must not give
    // a negative size.
    EXPECT_EQ(tile->boundsSize(), Vec2(6, 1)) << "a mirrored tile is still 6 wide";
    EXPECT_EQ(tile->boundsCentre(), Vec2(4, 1));
    const Sprite* poly = tg.get<Sprite>("poly");
    // For a polygon, size multiplies the points: x runs from 1 to 3, doubled to 2 to 6, and y
    // stays 0 to 4. The box is therefore 4 by 4 around (4, 2), away from the entity's own
    // position.
    EXPECT_EQ(poly->boundsSize(), Vec2(4, 4));
    EXPECT_EQ(poly->boundsCentre(), Vec2(4, 2));
}

// Each step takes away or adds one candidate camera, so the order of the steps matters: every
// expectation builds on the states left by the earlier ones.
TEST(Frame, TheActiveMainCameraGivesTheView) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"cam1","tag":"MainCamera","active":false,"position":[1,0],"components":[{"type":"Camera","orthographicSize":4}]},
      {"id":"cam2","tag":"MainCamera","active":false,"position":[2,0],"components":[{"type":"Camera","orthographicSize":6}]},
      {"id":"other","position":[9,9],"components":[{"type":"Camera","orthographicSize":3}]}
    ]})", &err)) << err;
    // Until a main camera is active, any active camera serves.
    EXPECT_EQ(currentView(tg.game()).centre, Vec2(9, 9));
    tg.byId("cam2")->setActive(true);
    View v = currentView(tg.game());
    EXPECT_EQ(v.centre, Vec2(2, 0));
    EXPECT_FLOAT_EQ(v.orthographicSize, 6);
    // Now cam2's entity is active but its component is off, so the choice must look at both and
    // pass on to cam1.
    tg.get<Camera>("cam2")->setEnabled(false);
    tg.byId("cam1")->setActive(true);
    EXPECT_EQ(currentView(tg.game()).camera, tg.get<Camera>("cam1")) << "a switched-off camera does not render";
    // No frame runs between destroy and the next look, so the camera must be passed over from the
    // moment it is marked, not from when it is removed.
    tg->destroy(tg.byId("cam1"));
    EXPECT_EQ(currentView(tg.game()).camera, tg.get<Camera>("other")) << "one being destroyed no longer renders";

    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"nothing"}]})", &err)) << err;
    v = currentView(tg.game());
    EXPECT_EQ(v.camera, nullptr);
    // With no camera at all the view still has a usable size, so callers can map units without
    // testing for null first.
    EXPECT_FLOAT_EQ(v.orthographicSize, 5);
}

TEST(Viewport, TheViewIsLetterboxedIntoWindowsOfAnyShape) {
    struct Case {
        float w, h, aspect;
        PixelRect want;
    } cases[] = {
        {1280, 720, 16.0f / 9, {0, 0, 1280, 720}},
        {1000, 1000, 16.0f / 9, {0, 218.75f, 1000, 562.5f}},  // bars above and below
        {2560, 720, 16.0f / 9, {640, 0, 1280, 720}},          // bars left and right
        {0, 720, 16.0f / 9, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The view takes the largest rectangle of the wanted aspect and centres it. In the square
        // window the height is 1000 / (16 / 9) = 562.5, which leaves bars of (1000 - 562.5) / 2 =
        // 218.75. A window of no width must give an empty rectangle, not a division by zero.
        const PixelRect r = letterbox(c.w, c.h, c.aspect);
        EXPECT_FLOAT_EQ(r.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.w, c.want.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(r.h, c.want.h) << c.w << "x" << c.h;
    }
}

TEST(Viewport, WorldAndCanvasUnitsMapToPixelsAndBack) {
    // A camera of size 5 at (10, 2) in a square window: 10 units fill the letterboxed height.
    const UnitMapping world = worldMapping(1000, 1000, {10, 2}, 5, 16.0f / 9);
    // The letterboxed height of 562.5 pixels is shared by 10 units.
    EXPECT_FLOAT_EQ(world.pixelsPerUnit, 56.25f);
    const Vec2 centre = world.toPixels({10, 2});
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 500);
    // World y grows upwards and pixel y downwards, so 5 units above the centre is 500 - 5 * 56.25
    // = 218.75.
    const Vec2 top = world.toPixels({10, 7});
    EXPECT_FLOAT_EQ(top.y, 218.75f) << "the view's top edge meets the bar";
    // The way there and back goes through rounded floats, so the result is compared with a margin.
    const Vec2 back = world.toUnits(world.toPixels({3.5f, -1}));
    EXPECT_NEAR(back.x, 3.5f, 1e-4f);
    EXPECT_NEAR(back.y, -1, 1e-4f);

    const UnitMapping canvas = canvasMapping(1280, 720);
    const Vec2 bottomLeft = canvas.toPixels({0, 0}), topRight = canvas.toPixels({1920, 1080});
    EXPECT_FLOAT_EQ(bottomLeft.x, 0);
    EXPECT_FLOAT_EQ(bottomLeft.y, 720);
    EXPECT_FLOAT_EQ(topRight.x, 1280);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    // The window is two thirds of the 1920x1080 canvas, so a pixel is 1.5 units: 640 * 1.5 = 960
    // across, and (720 - 360) * 1.5 = 540 up from the bottom.
    const Vec2 click = canvas.toUnits({640, 360});
    EXPECT_FLOAT_EQ(click.x, 960);
    EXPECT_FLOAT_EQ(click.y, 540);
}
