// Hints in the world: text broken into lines at spaces, and kept whole inside the play area
// (below the HUD band, inside the screen) while its place is in view, fading once it has left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Frame.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/PlayArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// One unit per character, so the cases read as text.
float chars(const std::string& s) { return float(s.size()); }

// A camera of half-height 5 at the origin (17.8 x 10 units), a HUD canvas whose lowest element
// reaches 216 canvas units (2 world units) down from the top, and one hint.
std::string scene(const std::string& hint) {
    return R"({"entities":[
      {"id":"cam","tag":"MainCamera","components":[{"type":"Camera","orthographicSize":5}]},
      {"id":"hud","components":[{"type":"Canvas","coversTop":true}],"children":[
        {"id":"bar","components":[{"type":"UiRect","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,216]}]}]},
      {"id":"hint",)" + hint + R"(}]})";
}

DrawCommand drawn(TestGame& tg, const std::string& id) {
    DrawList list;
    collectFrame(tg.game(), list);
    for (const DrawCommand& c : list.commands())
        if (c.source == tg.get<Text>(id)) return c;
    ADD_FAILURE() << id << " drew nothing";
    return {};
}

}  // namespace

TEST(WrapText, BreaksAtSpacesKeepsItsOwnBreaksAndGivesALongWordItsOwnLine) {
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {""}},
        {"Take the lift up", 20, {"Take the lift up"}},
        {"Take the lift up", 10, {"Take the", "lift up"}},
        {"Take  the   lift", 8, {"Take the", "lift"}},
        {"one\ntwo three", 20, {"one", "two three"}},
        {"a extraordinarily b", 6, {"a", "extraordinarily", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapText(c.text, c.width, chars), c.lines) << c.text << " in " << c.width;
    // As many lines, as even as they can be.
    EXPECT_EQ(wrapBalanced("Guards stand still: hop on them", 26, chars),
              (std::vector<std::string>{"Guards stand", "still: hop on them"}));
    EXPECT_EQ(wrapBalanced("Take the lift up", 20, chars), (std::vector<std::string>{"Take the lift up"}));
}

TEST(KeepInside, HoldsTheBoxInsideAndFadesItOnceItsAnchorLeavesTheView) {
    // The range -10..10 inside a view of -11..11.
    const struct {
        float anchor, half, centre, shown;
    } cases[] = {
        {0, 1, 0, 1},        // in the middle: where it is
        {9.5f, 1, 9, 1},     // near the edge: pulled in whole
        {10.8f, 1, 9, 1},    // its place still in view (under the HUD, say)
        {12, 1, 9, 0},       // its place a whole half beyond the view: faded out, still inside
        {11.5f, 2, 8, 0.75f},
        {0, 20, -10, 1},     // larger than the range: its top (or right) end inside
    };
    for (const auto& c : cases) {
        const Kept k = keepInside(c.anchor, c.half, -10, 10, -11, 11);
        EXPECT_FLOAT_EQ(k.centre, c.centre) << c.anchor;
        EXPECT_FLOAT_EQ(k.shown, c.shown) << c.anchor;
    }
}

TEST(Hints, StandBelowTheHudBandAndInsideTheScreenWrappedToItsWidth) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(scene(R"("position":[-8.5,4.8],"components":[{"type":"UiRect","size":[30,1]},
        {"type":"Text","text":"Jump on zombies to stomp them and the stars are yours","fontSize":0.8,"color":"#ffffff"}])"),
                        &err))
        << err;
    tg.frames(1);
    const PlayArea area = playArea(tg.game());
    ASSERT_TRUE(area.found);
    EXPECT_NEAR(uiSystem(tg.game()).topBand(), 216, 0.01);
    EXPECT_NEAR(area.hi.y, 5 - 2 - 0.3f, 0.01) << "the HUD's two units and the margin";

    const DrawCommand c = drawn(tg, "hint");
    const std::vector<std::string> lines = wrapBalanced(tg.get<Text>("hint")->text, c.size.x,
                                                    [&](const std::string& s) { return tg->backend().textWidth(s, 0.8f); });
    EXPECT_NEAR(c.size.x, kHintWidthShare * (area.hi.x - area.lo.x), 0.01) << "no wider than 0.6 of the screen";
    EXPECT_GE(lines.size(), 2u);
    EXPECT_EQ(c.text, joinLines(lines));
    const float halfHeight = 0.8f * kLineSpacing * float(lines.size()) / 2;
    EXPECT_LE(c.position.y + halfHeight, area.hi.y + 1e-4f) << "below the HUD";
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, tg->backend().textWidth(l, 0.8f));
    EXPECT_GE(c.position.x - widest / 2, area.lo.x - 1e-4f) << "inside the left edge";
    EXPECT_FLOAT_EQ(c.color.a, 1);

    tg.byId("cam")->transform().setPosition({30, 0, -10});  // the player has moved on
    tg.frames(1);
    EXPECT_FLOAT_EQ(drawn(tg, "hint").color.a, 0) << "faded once its place has left the view";
}

TEST(Hints, ASignStaysOnItsSpotAndWithoutACameraAHintDoesToo) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(scene(R"("position":[-8.5,4.8],"components":[{"type":"UiRect","size":[3,0.6]},
        {"type":"Text","text":"Midnight Gauntlet","fontSize":0.4,"keepInView":false}])"),
                        &err))
        << err;
    tg.frames(1);
    DrawCommand c = drawn(tg, "hint");
    EXPECT_EQ(c.position, (Vec2{-8.5f, 4.8f}));
    EXPECT_EQ(c.text, "Midnight Gauntlet") << "one line, shrunk to its board by the painter";
    EXPECT_FLOAT_EQ(c.size.x, 3);

    tg.get<Text>("hint")->keepInView = true;
    tg.byId("cam")->setActive(false);
    tg.frames(1);
    c = drawn(tg, "hint");
    EXPECT_EQ(c.position, (Vec2{-8.5f, 4.8f}));
}
