// The tile strips: tiles slide against the ball's rolling (or drift), and a tile
// that leaves the view on one side is placed past the last one on the other, so
// the strip never shows a gap.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "menus/TileStrips.h"
#include "platform/render/Sprite.h"
#include "player/CatControl.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// The view: 20 x 10 around (0, 0).
constexpr float kHalfW = 10, kHalfH = 5;

// A tile is moved only once it has wholly left the view, so a strip that never shows
// a gap is at least a view and a tile long: four tiles of 8 for a view 20 wide.
struct Layout {
    bool vertical = false;  // tiles one above the other
    int tiles = 4;
    float size = 8;         // along the strip
};

std::string tiles(const Layout& l) {
    std::string out;
    for (int i = 0; i < l.tiles; ++i) {
        const float at = (i - (l.tiles - 1) / 2.0f) * l.size;
        const std::string pos = l.vertical ? "[1," + std::to_string(at) + "]" : "[" + std::to_string(at) + ",1]";
        const std::string size = l.vertical ? "[3," + std::to_string(l.size) + "]" : "[" + std::to_string(l.size) + ",3]";
        out += R"(,{"id":"t)" + std::to_string(i) + R"(","position":)" + pos +
               R"(,"components":[{"type":"Sprite","size":)" + size + "}]}";
    }
    return out;
}

std::string tileRefs(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(i ? "," : "") + "\"#t" + std::to_string(i) + "\"";
    return "[" + out + "]";
}

struct SceneDef {
    std::string strip{};
    std::string fields{};
    Layout layout{};
    bool cameraActive = true;
    bool ballActive = true;
};

std::string scene(const SceneDef& d) {
    return R"({"entities":[
        {"id":"cam","tag":"MainCamera","active":)" + std::string(d.cameraActive ? "true" : "false") +
           R"(,"position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5,"aspect":2}]},
        {"id":"ball","tag":"p","active":)" + std::string(d.ballActive ? "true" : "false") +
           R"(,"components":[{"type":"RigidBody","gravityScale":0},{"type":"CircleCollider"},{"type":"CatControl","enabled":false}]},
        {"id":"strip","components":[{"type":")" + d.strip + R"(","sprites":)" + tileRefs(d.layout.tiles) + d.fields + "}]}" +
           tiles(d.layout) + "]}";
}

float along(TestGame& tg, int i, bool vertical) {
    const rs::Vec3 p = tg.byId("t" + std::to_string(i))->transform().position();
    return vertical ? p.y : p.x;
}

std::vector<float> centres(TestGame& tg, const Layout& l) {
    std::vector<float> out;
    for (int i = 0; i < l.tiles; ++i) out.push_back(along(tg, i, l.vertical));
    std::sort(out.begin(), out.end());
    return out;
}

// Tiles side by side without gaps, together covering the view along the strip.
::testing::AssertionResult seamless(TestGame& tg, const Layout& l) {
    const std::vector<float> c = centres(tg, l);
    for (size_t i = 1; i < c.size(); ++i)
        if (std::abs(c[i] - c[i - 1] - l.size) > 1e-3f)
            return ::testing::AssertionFailure() << "a gap or an overlap between tiles at " << c[i - 1] << " and " << c[i];
    const float half = l.vertical ? kHalfH : kHalfW;
    if (c.front() - l.size / 2 > -half || c.back() + l.size / 2 < half)
        return ::testing::AssertionFailure() << "the view is not covered: " << c.front() << " .. " << c.back();
    return ::testing::AssertionSuccess();
}

// ---- ball-driven strips ------------------------------------------------------------

struct BallStrip {
    const char* type;
    bool everyFrame;  // else one pass per 0.02 s timer
};
void PrintTo(const BallStrip& s, std::ostream* os) { *os << s.type; }

const BallStrip ballStrips[] = {{"ScrollingBackground", false}, {"ScrollingBackground1", true}};

class BallDriven : public ::testing::TestWithParam<BallStrip> {
protected:
    void load(SceneDef d) {
        d.strip = GetParam().type;
        std::string error;
        ASSERT_TRUE(tg.load(scene(d), &error)) << error;
    }
    void roll(float newX) { tg.get<CatControl>("ball")->newX = newX; }
    // Frames of one timer pass each.
    void passes(int n) { tg.frames(n, 0.02); }
    TestGame tg;
};

TEST_P(BallDriven, SlidesAgainstTheRollingAndRecyclesTilesEachWay) {
    const Layout l{};
    load({.fields = R"(,"Speed":4)"});
    passes(15);  // past the timer strip's 0.2 s wait for the ball
    for (float newX : {1.0f, -1.0f}) {
        SCOPED_TRACE(newX);
        roll(newX);
        const float before = along(tg, 1, false);
        passes(5);
        EXPECT_NEAR(along(tg, 1, false) - before, -newX * 4 * 0.02f * 5, 1e-4) << "Speed x newX units a second";
        int recycled = 0;
        std::vector<float> last = centres(tg, l);
        for (int i = 0; i < 300; ++i) {  // 6 s: 24 units, three tile widths
            passes(1);
            ASSERT_TRUE(seamless(tg, l)) << "after " << i << " passes";
            const std::vector<float> now = centres(tg, l);
            recycled += std::abs(now.back() - last.back()) > 1 || std::abs(now.front() - last.front()) > 1;
            last = now;
        }
        EXPECT_GE(recycled, 2);
    }
}

TEST_P(BallDriven, ABallStandingStillNeitherMovesNorRecyclesItsTiles) {
    load({.fields = R"(,"Speed":4)"});
    passes(15);
    tg.byId("t0")->transform().setPosition({-40, 1, 0});  // far out of the view on the left
    roll(0);
    passes(20);
    EXPECT_FLOAT_EQ(along(tg, 0, false), -40);
    EXPECT_FLOAT_EQ(along(tg, 1, false), -4);
}

TEST_P(BallDriven, AOneTileStripPlacesTheLeavingTileNextToItself) {
    load({.fields = R"(,"Speed":4)", .layout = {.tiles = 1, .size = 8}});
    passes(15);
    roll(1);
    // The tile's right edge passes the view's left edge (-10) once it is left of -14.
    while (along(tg, 0, false) + 4 >= -kHalfW) passes(1);
    const float left = along(tg, 0, false);
    passes(1);
    EXPECT_NEAR(along(tg, 0, false), left + 8 - 4 * 0.02f, 1e-4) << "jumped by its own width, then slid on";
}

TEST_P(BallDriven, ALateCameraAndBallAreLookedForUntilFound) {
    load({.fields = R"(,"Speed":4)", .cameraActive = false, .ballActive = false});
    passes(20);
    roll(1);
    passes(10);
    EXPECT_FLOAT_EQ(along(tg, 1, false), -4) << "nothing to go by yet";

    tg.byId("ball")->setActive(true);
    tg.byId("cam")->setActive(true);
    roll(1);
    passes(20);  // the ball is seen at the next pass
    EXPECT_LT(along(tg, 1, false), -5.0f);
    auto* strip = tg.get<TileStrip>("strip");
    EXPECT_FLOAT_EQ(strip->widthCamera, 20);
    EXPECT_FLOAT_EQ(strip->heightCamera, 10);
}

INSTANTIATE_TEST_SUITE_P(Members, BallDriven, ::testing::ValuesIn(ballStrips),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(ScrollingBackground, PassesEveryTwoHundredthsOfASecondOnTheFramesTime) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(scene({.strip = "ScrollingBackground", .fields = R"(,"Speed":6)"}), &error)) << error;
    tg.seconds(0.5);
    tg.get<CatControl>("ball")->newX = 1;
    const float before = along(tg, 1, false);
    tg.frames(60);  // a second of 1/60 s frames: a pass every second frame
    EXPECT_NEAR(along(tg, 1, false) - before, -30 * 6 / 60.0f, 1e-3);
}

// ---- the drifting strip --------------------------------------------------------------

struct Drift {
    const char* dir;
    bool vertical;
    float sign;
};
void PrintTo(const Drift& d, std::ostream* os) { *os << d.dir; }

const Drift drifts[] = {{"Up", true, 1}, {"Down", true, -1}, {"Left", false, -1}, {"Right", false, 1}};

class Drifting : public ::testing::TestWithParam<Drift> {};

TEST_P(Drifting, DriftsItsWayAndRecyclesWithoutAGap) {
    const Drift& d = GetParam();
    const Layout l{.vertical = d.vertical, .tiles = 4, .size = d.vertical ? 5.0f : 8.0f};
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(scene({.strip = "ScrollingBackground123",
                               .fields = std::string(R"(,"Speed":3,"Dir":")") + d.dir + "\"",
                               .layout = l}),
                        &error))
        << error;
    const float before = along(tg, 1, d.vertical);
    tg.frames(10, 0.02);
    EXPECT_NEAR(along(tg, 1, d.vertical) - before, d.sign * 3 * 0.2f, 1e-4);
    for (int i = 0; i < 400; ++i) {  // 8 s: 24 units
        tg.frames(1, 0.02);
        ASSERT_TRUE(seamless(tg, l)) << "after " << i << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, Drifting, ::testing::ValuesIn(drifts),
                         [](const auto& info) { return std::string(info.param.dir); });

TEST(ScrollingBackground123, DriftsRightUnlessToldAndWaitsForALateCamera) {
    TestGame tg;
    std::string error;
    ASSERT_TRUE(tg.load(scene({.strip = "ScrollingBackground123", .fields = R"(,"Speed":3)", .cameraActive = false}), &error))
        << error;
    tg.frames(10, 0.02);
    EXPECT_FLOAT_EQ(along(tg, 1, false), -4);
    tg.byId("cam")->setActive(true);
    tg.frames(10, 0.02);
    EXPECT_GT(along(tg, 1, false), -3.5f);
}

}  // namespace
