// Paths and their followers: the walk over a path's points (back and forth,
// round and round, either way, from any start), missing points, the follower's
// two ways of moving and its error messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mechanisms/FollowPath.h"
#include "mechanisms/MovementPath.h"
#include "support/TestGame.h"

using rs::test::TestGame;

namespace {

// Points p0 ... p(n-1) at x = 10, 20, 30 ...; the path lists them in order.
std::string pathScene(int points, const std::string& pathFields, const std::string& more = "") {
    // Each point's entity ends in a comma because the path entity always follows it, while `more`
    // has to bring its own leading comma. `pathFields` also starts with a comma, as it is pasted
    // straight after the list. With 0 points both strings stay empty and the scene is still valid
    // JSON with an empty PathSequence.
    std::string ents, list;
    for (int i = 0; i < points; ++i) {
        ents += R"({"id": "p)" + std::to_string(i) + R"(", "position": [)" + std::to_string(10 * (i + 1)) + ", 0]},";
        list += std::string(i ? ", " : "") + "\"#p" + std::to_string(i) + "\"";
    }
    return R"({"entities": [)" + ents + R"(
      {"id": "path", "components": [{"type": "MovementPath", "PathSequence": [)" +
           list + "]" + pathFields + "}]}" + more + "]}";
}

// The indices (by point id) the walk hands out.
std::vector<int> walk(TestGame& tg, int count) {
    // One Points object serves the whole count, so each next() carries on from the one before. A
    // null point becomes -1. Otherwise the id loses its first letter and the rest is read as a
    // number, "p2" giving 2, so the points of a walked path must be named that way.
    MovementPath::Points points = tg.get<MovementPath>("path")->GetNextPathPoint();
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        rs::Transform* t = points.next();
        out.push_back(t ? std::stoi(t->entity().id().substr(1)) : -1);
    }
    return out;
}

// The result is a reference, so read it while `tg` is still alive.
const std::vector<std::string>& errors(TestGame& tg) { return tg->log().errors(); }

}  // namespace

TEST(MovementPath, WalksBackAndForthOrRoundInEitherDirectionFromItsStart) {
    using V = std::vector<int>;
    // A linear walk turns at an end without handing that end out twice: 0, 1, 2, 1. That is also
    // why a linear start at the last of three points goes 2, 1 although its direction is forward.
    // A loop wraps instead, so going backward from 0 leads to 2.
    struct Case {
        const char* what;
        int points;
        std::string fields;
        V indices;
    } cases[] = {
        {"linear", 3, "", V{0, 1, 2, 1, 0, 1, 2, 1}},
        {"loop", 3, R"(, "PathType": "loop")", V{0, 1, 2, 0, 1, 2, 0}},
        {"loop backward", 3, R"(, "PathType": "loop", "movementDirection": -1)", V{0, 2, 1, 0, 2, 1}},
        {"linear from the middle, backward", 4, R"(, "movingTo": 2, "movementDirection": -1)", V{2, 1, 0, 1, 2, 3, 2}},
        {"linear from the last", 3, R"(, "movingTo": 2)", V{2, 1, 0, 1, 2}},
        {"loop from the last", 3, R"(, "PathType": "loop", "movingTo": 2)", V{2, 0, 1, 2}},
        {"one point", 1, R"(, "PathType": "loop")", V{0, 0, 0}},
        {"a start past the end starts at 0", 3, R"(, "movingTo": 7)", V{0, 1, 2, 1}},
        {"a start below 0 starts at 0", 3, R"(, "PathType": "loop", "movingTo": -2)", V{0, 1, 2, 0}},
        {"no points", 0, "", V{-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame tg;
        std::string err;
        ASSERT_TRUE(tg.load(pathScene(c.points, c.fields), &err)) << err;
        // The expected list also sets how many points are drawn, so a case can be lengthened just
        // by adding indices to it.
        EXPECT_EQ(walk(tg, int(c.indices.size())), c.indices);
    }
}

TEST(MovementPath, AMissingPointIsPassedOverAndAPathOfMissingPointsHasNone) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(pathScene(4, R"(, "PathType": "loop")"), &err)) << err;
    tg->destroy(tg.byId("p1"));
    tg.frames(1);
    // The numbers come from the ids and not from places in a shortened list, so the points after
    // the gap are still 2 and 3.
    EXPECT_EQ(walk(tg, 6), (std::vector<int>{0, 2, 3, 0, 2, 3}));
    // Left out of the list on purpose (null) counts the same.
    TestGame gaps;
    ASSERT_TRUE(gaps.load(R"({"entities": [{"id": "p0", "position": [1, 0]}, {"id": "p2"},
      {"id": "path", "components": [{"type": "MovementPath", "PathSequence": ["#p0", null, "#p2"]}]}]})",
                          &err))
        << err;
    // This path is linear with two live points, so it swings between them and the null entry takes
    // no turn of its own. The ids p0 and p2 are chosen to match their places in the list.
    EXPECT_EQ(walk(gaps, 5), (std::vector<int>{0, 2, 0, 2, 0}));
    for (const char* id : {"p0", "p2"}) gaps->destroy(gaps.byId(id));
    gaps.frames(1);
    EXPECT_EQ(walk(gaps, 2), (std::vector<int>{-1, -1}));
}

TEST(FollowPath, MovesTowardEachPointAtItsSpeedAndOnToTheNext) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(pathScene(3, R"(, "PathType": "loop")", R"(,
      {"id": "rider", "position": [-50, 5], "components": [{"type": "FollowPath", "MyPath": "#path", "Speed": 5}]})"),
                        &err))
        << err;
    rs::Entity& rider = *tg.byId("rider");
    tg.frames(1);
    EXPECT_EQ(rider.transform().position(), (rs::Vec3{10, 0, 0})) << "placed at the first point at start";
    // 5 units a second: the second point, 10 away, after 2 s.
    tg.seconds(1.0);
    EXPECT_NEAR(rider.transform().position().x, 15, 0.15f);
    tg.seconds(1.1);
    // The rider has travelled 2.1 seconds by now. It reached x 20 at 2 seconds and may be up to
    // 0.5 into the next leg, which the tolerance of 0.6 allows for.
    EXPECT_NEAR(rider.transform().position().x, 20, 0.6f);
    tg.seconds(2.0);
    EXPECT_NEAR(rider.transform().position().x, 30, 0.6f);
    // The loop goes from the last point straight back to the first.
    tg.seconds(2.0);
    // The leg from x 30 back to x 10 is 20 long, so two seconds at 5 a second bring the rider
    // about halfway along it.
    EXPECT_NEAR(rider.transform().position().x, 20, 0.6f);
    EXPECT_TRUE(errors(tg).empty());
}

TEST(FollowPath, LerpsAFractionOfTheWayEachStep) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(pathScene(2, "", R"(,
      {"id": "rider", "components": [{"type": "FollowPath", "Type": "LerpTowards", "MyPath": "#path", "Speed": 10,
                                       "MaxDistanceToGoal": 0.5}]})"),
                        &err))
        << err;
    rs::Entity& rider = *tg.byId("rider");
    tg.frames(1, 0.02);  // placed at the first point, which its first step finds reached
    EXPECT_NEAR(rider.transform().position().x, 10, 1e-3);
    tg.frames(1, 0.02);  // a fifth of the way to the second
    // Speed times the step gives the fraction: 10 * 0.02 = 0.2. Of the 10 units left it covers 2,
    // reaching 12, and of the remaining 8 it covers 1.6, reaching 13.6.
    EXPECT_NEAR(rider.transform().position().x, 12, 1e-3);
    tg.frames(1, 0.02);
    EXPECT_NEAR(rider.transform().position().x, 13.6f, 1e-3);
    // Within 0.5 of the second point it turns back toward the first.
    float farthest = 0;
    // The gap shrinks to 0.8 of itself each step, 10 * 0.8^n. It first falls below 0.5 at the 14th
    // step, at about 19.56, which is the 12th pass of this loop. The eight passes left bring the
    // rider back to about 11.6, under the 15 checked below.
    for (int i = 0; i < 20; ++i) {
        tg.frames(1, 0.02);
        farthest = std::max(farthest, rider.transform().position().x);
    }
    EXPECT_GT(farthest, 19.5f);
    EXPECT_LT(farthest, 20.0f);
    EXPECT_LT(rider.transform().position().x, 15.0f);
}

TEST(FollowPath, AOnePointPathIsReachedAndKept) {
    TestGame tg;
    std::string err;
    ASSERT_TRUE(tg.load(pathScene(1, "", R"(,
      {"id": "rider", "components": [{"type": "FollowPath", "MyPath": "#path"}]})"),
                        &err))
        << err;
    tg.seconds(2);
    // The walk keeps handing out the same point, so the rider has nowhere else to go and the
    // position can be compared exactly.
    EXPECT_EQ(tg.byId("rider")->transform().position(), (rs::Vec3{10, 0, 0}));
}

TEST(FollowPath, WithoutAPathOrPointsItSaysSoOnceAndNeverMoves) {
    struct Case {
        const char* what;
        std::string scene;
        std::string message;
    } cases[] = {
        {"no path", R"({"entities": [{"id": "rider", "position": [3, 4], "components": [{"type": "FollowPath"}]}]})",
         "fixture.json: entity 'rider': FollowPath: Movement Path cannot be null, I must have a path to follow."},
        {"no points", pathScene(0, "", R"(, {"id": "rider", "position": [3, 4], "components": [
           {"type": "FollowPath", "MyPath": "#path"}]})"),
         "fixture.json: entity 'rider': FollowPath: A path must have points in it to follow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame tg;
        // Quiet is set before the load so that it already holds when the expected error is raised.
        // The error is still recorded, as the count below shows.
        tg->log().setQuiet(true);
        std::string err;
        ASSERT_TRUE(tg.load(c.scene, &err)) << err;
        tg.seconds(2);
        // Two seconds of steps leave a single entry, so the message is not repeated each step. The
        // count is asserted before the first entry is read, because an empty list has none.
        ASSERT_EQ(errors(tg).size(), 1u);
        const std::string& got = errors(tg)[0];
        EXPECT_NE(got.find(c.message), std::string::npos) << got;
        // The rider stays where the scene put it, since there is no first point to be placed on.
        EXPECT_EQ(tg.byId("rider")->transform().position(), (rs::Vec3{3, 4, 0}));
    }
}

TEST(FollowPath, AGoalDistanceOfZeroOrLessLoadsIsReportedOnceAndNeverReachesAPoint) {
    for (const char* distance : {"0", "-0.5"}) {
        SCOPED_TRACE(distance);
        TestGame tg;
        tg->log().setQuiet(true);
        std::string err;
        ASSERT_TRUE(tg.load(pathScene(2, "", std::string(R"(, {"id": "rider", "components": [
           {"type": "FollowPath", "MyPath": "#path", "Speed": 20, "MaxDistanceToGoal": )") + distance + "}]}"),
                            &err))
            << err;
        tg.seconds(2);
        ASSERT_EQ(errors(tg).size(), 1u);
        EXPECT_NE(errors(tg)[0].find("fixture.json: entity 'rider': FollowPath.MaxDistanceToGoal:"), std::string::npos)
            << errors(tg)[0];
        // At 20 units a second the second point, 10 away, would be reached in half a second. Still
        // being at x 10 after two seconds shows that standing exactly on a point does not count as
        // reaching it with such a distance.
        EXPECT_EQ(tg.byId("rider")->transform().position(), (rs::Vec3{10, 0, 0})) << "sits on its first point";
    }
}
