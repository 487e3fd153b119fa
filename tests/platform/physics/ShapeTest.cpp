// Collision shapes from documents: convex splitting, bad values, concave ground.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsProbes.h"
#include "platform/physics/ConvexSplit.h"
#include "platform/physics/RigidBody.h"
#include "support/TestGame.h"

using namespace rs;
using rs::test::TestGame;

namespace {

// Feeds outlines and component values, good and bad, to the shape code and checks the pieces, the
// resting heights and the messages that come out. The splitter is called directly, with
// isConvexCcw() and the summed area judging its pieces. The other tests load JSON scenes, run
// frames, and then look at where a ball settled or search the logged text. Loading is expected to
// succeed even with a bad value, so the log is where the failure shows.
bool isConvexCcw(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // Cross product of two consecutive edges, positive for a left turn. The corner (0,0),
        // (1,0), (1,1) gives 1 * 1 - 0 * 0 = 1, and its clockwise mirror gives a negative value.
        // The small tolerance accepts points in a straight line, whose product is 0 apart from
        // rounding.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
    }
    return true;
}

// Points run counter-clockwise from (r,0).
std::vector<Vec2> regular(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(6.2831853f * i / n), r * std::sin(6.2831853f * i / n)});
    return p;
}

TEST(ConvexSplitTest, SplitsIntoConvexPiecesThatCoverTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        // An upper bound, not an exact count, so a better split still passes. The 12-gon needs two
        // pieces only because of the limit of 8 points: one cut shares two corners, giving 14
        // points, or 7 and 7.
        size_t maxPieces;
    };
    const std::vector<Case> cases = {
        {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"a clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"a square with a point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"an L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"a U", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"a convex 12-gon", regular(12, 1), 2},
        {"a star", {{0, 2}, {0.5f, 0.5f}, {2, 0}, {0.5f, -0.5f}, {0, -2}, {-0.5f, -0.5f}, {-2, 0}, {-0.5f, 0.5f}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConvexSplit s = splitIntoConvex(c.outline, 8);
        ASSERT_TRUE(s.error.empty()) << s.error;
        EXPECT_GE(s.pieces.size(), 1u);
        EXPECT_LE(s.pieces.size(), c.maxPieces);
        float area = 0;
        for (auto& piece : s.pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GE(piece.size(), 3u);
            EXPECT_TRUE(isConvexCcw(piece));
            area += signedArea2(piece);
        }
        // A clockwise outline has a negative signed area, hence the abs. The pieces are
        // counter-clockwise and add up positively, so a gap would make the sum too small and an
        // overlap too large.
        EXPECT_NEAR(area, std::abs(signedArea2(c.outline)), 1e-4f) << "the pieces cover the outline exactly";
    }
}

TEST(ConvexSplitTest, RefusesOutlinesWithoutAShape) {
    // The bow tie has four distinct points, but two of its sides cross at (0.5,0.5) and its signed
    // halves cancel to an area of 0.
    const std::vector<std::vector<Vec2>> bad = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 0}, {0, 0}},           // two distinct points
        {{0, 0}, {1, 0}, {2, 0}},                   // a line
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},           // a bow tie
    };
    for (const auto& outline : bad) {
        ConvexSplit s = splitIntoConvex(outline, 8);
        EXPECT_TRUE(s.pieces.empty());
        EXPECT_FALSE(s.error.empty());
    }
}

class Shapes : public ::testing::Test {
protected:
    TestGame tg{rs::test::registerPhysicsProbes};
    Vec2 pos(const char* id) { return tg.byId(id)->transform().position().xy(); }
};

TEST_F(Shapes, AConcaveOutlineHoldsABallInItsNotch) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"cup","components":[{"type":"PolygonCollider","points":[[0,0],[3,0],[3,2],[2,2],[2,1],[1,1],[1,2],[0,2]]}]},
      {"id":"ball","position":[1.5,4],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.3}]}]})"));
    tg.frames(150, 0.02);
    // The notch is 1 m wide with its floor at y = 1, so a ball of radius 0.3 fits and rests at
    // 1.3. A convex hull would close the notch at y = 2 and hold the ball at 2.3.
    EXPECT_NEAR(pos("ball").y, 1.3f, 0.03f) << "rests on the notch floor, not on a hull over it";
    EXPECT_NEAR(pos("ball").x, 1.5f, 0.05f);
    EXPECT_TRUE(tg->log().errors().empty());
}

TEST_F(Shapes, BadShapeValuesAreReportedAndTheGameGoesOn) {
    struct Case {
        const char* component;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"type":"PolygonCollider","points":[[0,0],[1,1],[1,0],[0,1]]})", "PolygonCollider.points"},
        {R"({"type":"PolygonCollider","points":[[0,0],[1,1]]})", "PolygonCollider.points"},
        {R"({"type":"CircleCollider","radius":0})", "CircleCollider.radius"},
        {R"({"type":"BoxCollider","size":[1,-2]})", "BoxCollider.size"},
        {R"({"type":"EdgeCollider","points":[[0,0]]})", "EdgeCollider.points"},
        {R"({"type":"RigidBody","mass":0},{"type":"CircleCollider"})", "RigidBody.mass"},
        {R"({"type":"HingeJoint"})", "HingeJoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The same game loads every case and its log keeps growing, so the count is taken before
        // the load. Exactly one more after five frames means that the fault is neither missed nor
        // repeated each step.
        const size_t before = tg->log().errors().size();
        std::string error;
        ASSERT_TRUE(tg.load(std::string(R"({"entities":[{"id":"bad","components":[)") + c.component + "]}]}", &error))
            << error;
        tg.frames(5, 0.02);
        ASSERT_EQ(tg->log().errors().size(), before + 1);
        const std::string& msg = tg->log().errors().back();
        EXPECT_NE(msg.find("entity 'bad'"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
        EXPECT_NE(msg.find("fixture.json"), std::string::npos) << msg;
    }
}

TEST_F(Shapes, AMirroredEntityKeepsItsShapeSolid) {
    // Mirroring x turns the counter-clockwise outline clockwise but leaves the rectangle in the
    // same place. The ball should therefore rest at 1 + 0.25, as on an unmirrored one.
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ramp","scale":[-1,1],"components":[{"type":"PolygonCollider","points":[[-3,0],[3,0],[3,1],[-3,1]]}]},
      {"id":"ball","position":[0,3],"components":[{"type":"RigidBody"},{"type":"CircleCollider","radius":0.25}]}]})"));
    tg.frames(100, 0.02);
    EXPECT_NEAR(pos("ball").y, 1.25f, 0.03f);
}

// Values within a document's bounds that the physics library still cannot take. Each once
// stopped the game inside the library; now each is reported and the game goes on.
TEST_F(Shapes, ValuesThePhysicsLibraryCannotTakeNeverReachIt) {
    struct Case {
        const char* entity;
        const char* mentions;
    };
    // The triangle near x = 5000 has an area of just 0.02, while products of its coordinates reach
    // 25,000,000, where neighbouring floats are 2 apart. The nested scales multiply to 1e12, far
    // past the 100000 m limit.
    const Case cases[] = {
        // A small circle far from its body: its turning inertia cancels out in floats.
        {R"({"id":"bad","components":[{"type":"RigidBody","useAutoMass":true},{"type":"CircleCollider","radius":0.1,"offset":[1000,1000]}]})",
         "CircleCollider.offset: the body's shapes are too small for their distance"},
        {R"({"id":"bad","components":[{"type":"RigidBody"},{"type":"PolygonCollider","points":[[5000,0],[5000.2,0],[5000,0.2]]}]})",
         "PolygonCollider.offset"},
        // Scales that multiply a size beyond what floats hold.
        {R"({"id":"outer","scale":1000000,"children":[{"id":"bad","scale":1000000,"components":[{"type":"RigidBody"},{"type":"CircleCollider"}]}]})",
         "CircleCollider.radius: is more than 100000 m at the entity's scale"},
        {R"({"id":"bad","components":[{"type":"RigidBody","useAutoMass":true},{"type":"CircleCollider","density":1e-9}]})",
         "CircleCollider.density: must be 0 or from 0.000001 to 1000000"},
        {R"({"id":"bad","components":[{"type":"RigidBody","mass":1e-9},{"type":"CircleCollider"}]})",
         "RigidBody.mass: must be from 0.001 to 1000000 kg (got 1e-09); using 0.001"},
        {R"({"id":"bad","components":[{"type":"BoxCollider","size":[200001,1]}]})", "BoxCollider.size: is more than 100000 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        // A new game for each case keeps earlier messages out of the search below.
        TestGame g{rs::test::registerPhysicsProbes};
        std::string error;
        ASSERT_TRUE(g.load(std::string(R"({"entities":[)") + c.entity + "]}", &error)) << error;
        g.frames(10, 0.02);
        std::string all;  // errors, and warnings for what a later scale may allow
        for (const std::string& line : g->trace().lines()) all += line + "\n";
        EXPECT_NE(all.find("fixture.json: entity 'bad': "), std::string::npos) << all;
        EXPECT_NE(all.find(c.mentions), std::string::npos) << all;
    }
}

TEST_F(Shapes, ForcesVelocitiesAndMovesThatAreNotNumbersAreRefused) {
    ASSERT_TRUE(tg.load(R"({"entities":[
      {"id":"ground","position":[0,-1],"components":[{"type":"BoxCollider","size":[20,1]}]},
      {"id":"ball","components":[{"type":"RigidBody"},{"type":"CircleCollider"}]}]})"));
    tg.frames(5, 0.02);
    auto* rb = tg.get<RigidBody>("ball");
    const float inf = INFINITY;
    // The ground's top is at -0.5 and the ball already rests on it at about y = 0, so a refused
    // value should leave it there.
    rb->addForce({inf, 0});
    rb->setVelocity({NAN, 1});
    rb->setGravityScale(-inf);
    tg.frames(5, 0.02);
    tg.byId("ball")->transform().setPosition({NAN, 2, 0});
    tg.frames(5, 0.02);
    // This force is finite, yet its square, 9e40, is beyond the largest float of about 3.4e38.
    // Being the second bad force on this body, it must not add another line.
    rb->addForce({3e20f, 0});
    tg.frames(50, 0.02);
    const Vec2 p = rb->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "the body is still somewhere";
    EXPECT_NEAR(p.y, -0.0f, 0.05f) << "and still rests on the ground";
    std::string all;
    for (const std::string& e : tg->log().errors()) all += e + "\n";
    for (const char* m : {"entity 'ball': a force of inf, 0 N is beyond what the body can take",
                          "entity 'ball': RigidBody: a velocity of nan", "entity 'ball': moved to nan, 2"})
        EXPECT_NE(all.find(m), std::string::npos) << m << "\n" << all;
    // The three lines are for the first force, the velocity and the move; the gravity scale and
    // the second force add none.
    EXPECT_EQ(tg->log().errors().size(), 3u) << "each said once per body\n" << all;
}

}  // namespace
