// Layout on the 1920x1080 reference canvas: anchors, pivots, sizes, offsets
// and scales, nested, as the pointer and the renderer both see them.

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

TEST(UiLayout, AnchorsPivotsOffsetsAndScalesPlaceElements) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"c","components":[{"type":"Canvas"}],"children":[
      {"id":"centre","components":[{"type":"UiRect","size":[200,100]}]},
      {"id":"topright","position":[-20,-10],"components":[{"type":"UiRect","anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"size":[300,50]}]},
      {"id":"bar","components":[{"type":"UiRect","anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],"size":[-40,80]}]},
      {"id":"fill"},
      {"id":"panel","position":[100,0],"scale":[0.5,0.5],"components":[{"type":"UiRect","size":[800,600]}],"children":[
        {"id":"corner","components":[{"type":"UiRect","anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"size":[100,100]}]}]}
    ]}]})",
                        &err))
        << err;
    // Expected lower-left corner and size in canvas units, with y pointing up. For "topright" the
    // anchor (1920, 1080) moved by (-20, -10) puts the pivot at (1900, 1070); taking off the full
    // 300 by 50 gives (1600, 1020). For "bar" the anchors span 1920 and the size adds -40, giving
    // 1880, centred on 960, so it starts at 20.
    struct Case {
        const char* id;
        Vec2 min, extent;
    } cases[] = {
        {"c", {0, 0}, {1920, 1080}},
        {"centre", {860, 490}, {200, 100}},
        {"topright", {1600, 1020}, {300, 50}},     // pinned to the top-right corner, 20 and 10 in
        {"bar", {20, 0}, {1880, 80}},              // stretched along the bottom with a margin
        {"fill", {0, 0}, {1920, 1080}},            // no rectangle: fills its parent
        {"panel", {860, 390}, {400, 300}},         // scaled about its pivot, moved 100 right
        {"corner", {860, 390}, {50, 50}},          // a child shares its parent's scale
    };
    for (const Case& c : cases) {
        // Placement is asked of the entity and not of a UiRect, so it also works for the canvas
        // itself and for "fill", which has no rectangle.
        const UiPlacement p = placeUi(*tg.byId(c.id));
        EXPECT_NEAR(p.min().x, c.min.x, 1e-3) << c.id;
        EXPECT_NEAR(p.min().y, c.min.y, 1e-3) << c.id;
        EXPECT_NEAR(p.extent().x, c.extent.x, 1e-3) << c.id;
        EXPECT_NEAR(p.extent().y, c.extent.y, 1e-3) << c.id;
        EXPECT_EQ(p.space(), Space::Screen) << c.id;
    }
}

TEST(UiLayout, WidgetsDrawInScreenSpaceWithFillAndDeeperElementsOnTop) {
    TestGame tg;
    ASSERT_TRUE(tg.load(R"({"entities":[{"id":"c","components":[{"type":"Canvas","order":2}],"children":[
      {"id":"bar","components":[{"type":"UiRect","size":[400,40]},{"type":"Image","fillAmount":1.7,"shape":"roundedbox"}],
       "children":[{"id":"label","components":[{"type":"Text","text":"level7","fontSize":30}]}]}]},
      {"id":"world","position":[3,4],"components":[{"type":"Text","text":"hi","fontSize":0.5}]}]})"));
    DrawList list;
    // Drawn by hand in this order, so the indexes below are fixed by these calls and not by the
    // sorting of a frame.
    tg.get<Image>("bar")->draw(list);
    tg.get<Text>("label")->draw(list);
    tg.get<Text>("world")->draw(list);
    ASSERT_EQ(list.commands().size(), 3u);
    // `bar` and `label` refer into the list itself and must not be read once it is cleared below.
    const DrawCommand& bar = list.commands()[0];
    const DrawCommand& label = list.commands()[1];
    EXPECT_EQ(bar.space, Space::Screen);
    EXPECT_EQ(bar.shape, ShapeKind::RoundedBox);
    EXPECT_FLOAT_EQ(bar.fill, 1) << "a fill amount beyond 1 shows the whole bar";
    // The position is the centre of the element, 1920 / 2, and not its left edge, which would be
    // 760.
    EXPECT_FLOAT_EQ(bar.position.x, 960);
    EXPECT_EQ(label.text, "level7");
    // The label has no UiRect; its height comes from the font size.
    EXPECT_FLOAT_EQ(label.size.y, 30);
    EXPECT_GT(label.order, bar.order) << "a child draws over its parent";
    EXPECT_EQ(list.commands()[2].space, Space::World) << "text outside a canvas stands in the world";
    // Outside a canvas the entity's own position is used as it stands, with no shift to the canvas
    // centre.
    EXPECT_FLOAT_EQ(list.commands()[2].position.x, 3);

    tg.get<Image>("bar")->enabled = false;
    // Emptied first, so that any command found afterwards can come just from the disabled image.
    list.clear();
    tg.get<Image>("bar")->draw(list);
    EXPECT_TRUE(list.commands().empty());
}

}  // namespace
