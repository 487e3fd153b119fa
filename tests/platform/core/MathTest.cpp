// Moving toward a target by at most a step, in two and three dimensions: the
// step is taken along the straight line and never carries past the target.

#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace rs;

namespace {

// Holds one move toward a target: start, end, step length and the point expected. Both tests walk
// the same table, the first checking moveToward in three dimensions against the expected points,
// the second checking that the two-dimensional overload gives the same result once z is dropped.
struct Toward {
    const char* name;
    Vec3 from, to;
    float step;
    Vec3 expected;
};

// In the first row the way (2, 3, 6) is 7 long, so a step of 3.5 covers exactly half of it.
const Toward kCases[] = {
    {"a step along a diagonal in depth", {0, 0, 0}, {2, 3, 6}, 3.5f, {1, 1.5f, 3}},
    {"a step longer than the way lands on the target", {1, 1, 1}, {1, 1, 3}, 5, {1, 1, 3}},
    {"exactly the distance lands on the target", {0, 0, 0}, {0, 0, 4}, 4, {0, 0, 4}},
    {"at the target already", {2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
    {"a zero step stays", {0, 0, 0}, {0, 3, 4}, 0, {0, 0, 0}},
    {"a negative step backs away", {0, 0, 0}, {0, 0, 5}, -1, {0, 0, -1}},
};

TEST(MoveToward, ThreeDimensionsStepAlongTheLineAndNeverOvershoot) {
    for (const Toward& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 got = moveToward(c.from, c.to, c.step);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

// Without z four of the six rows start at their target, one of them with a step of -1. No
// direction exists there, and a division by the zero length would give NaN, which fails these
// comparisons.
TEST(MoveToward, TwoDimensionsAgreeWithThreeOnTheFlatPlane) {
    for (const Toward& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec2 flat = moveToward(Vec2{c.from.x, c.from.y}, Vec2{c.to.x, c.to.y}, c.step);
        const Vec3 deep = moveToward(Vec3{c.from.x, c.from.y, 0}, Vec3{c.to.x, c.to.y, 0}, c.step);
        EXPECT_NEAR(flat.x, deep.x, 1e-5f);
        EXPECT_NEAR(flat.y, deep.y, 1e-5f);
        EXPECT_EQ(deep.z, 0);
    }
}

}  // namespace
