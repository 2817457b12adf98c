/*
 * Checks the engine's math helpers: interpolation and angles against values worked out by hand,
 * noise and random numbers by the properties callers can count on. Rotations are compared as
 * quaternions, not as angles. The random generator is shared state, so the test that uses it seeds
 * it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Math.h"

using namespace engine;

TEST(MathTest, PerlinNoiseStaysRoughlyWithinZeroToOneAndIsSmooth) {
    // Each starts at the opposite end of the expected range, so the samples pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const float x = float(i) * 0.173f, y = float(i % 37) * 0.311f;
        const float v = math::perlinNoise(x, y);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        // A step of 0.001 may change the value by less than 0.01, which allows a slope of about 10
        // but no jump.
        EXPECT_LT(std::fabs(math::perlinNoise(x + 0.001f, y) - v), 0.01f);
    }
    EXPECT_GE(lo, -0.05f);
    EXPECT_LE(hi, 1.05f);
    EXPECT_GT(hi - lo, 0.4f) << "it varies";
}

TEST(MathTest, AngleInterpolationTakesTheShorterWayRound) {
    // From 10 to 350 the short way is -20, and half of it leads to 0; plain interpolation would
    // give 180.
    EXPECT_NEAR(math::lerpAngle(10, 350, 0.5f), 0, 1e-4);
    EXPECT_NEAR(math::lerpAngle(0, 90, 2.0f), 90, 1e-4) << "the factor is clamped";
    EXPECT_NEAR(math::deltaAngle(0, 350), -10, 1e-4);
    EXPECT_NEAR(math::deltaAngle(350, 10), 20, 1e-4);
}

TEST(MathTest, PingPongAndLerp) {
    EXPECT_FLOAT_EQ(math::pingPong(0.5f, 1), 0.5f);
    // Past the length the value runs back: 2 - 1.5 = 0.5. At 2.25 it is rising again, 0.25 into
    // the next round.
    EXPECT_FLOAT_EQ(math::pingPong(1.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(math::pingPong(2.25f, 1), 0.25f);
    EXPECT_FLOAT_EQ(math::lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(math::lerp(2, 4, -1), 2);
}

TEST(MathTest, EulerDegreesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {350, 10, 5}, {80, 200, 0}};
    for (Vec3 d : cases) {
        const Quat q = math::euler(d);
        // Different angles can describe the same rotation, so the angles are turned back into a
        // quaternion before comparing. q and -q are the same rotation too, hence the absolute
        // value of the dot product.
        const Quat back = math::euler(math::eulerDegrees(q));
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1, 1e-4) << d.x << " " << d.y << " " << d.z;
    }
    // y turns about the vertical: +z turns to +x.
    const Vec3 f = math::euler({0, 90, 0}) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
}

TEST(MathTest, RandomRangesAreRepeatableFromTheSeed) {
    random::seed(5);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(random::range(0, 3));
    random::seed(5);
    std::vector<int> b;
    for (int i = 0; i < 20; ++i) b.push_back(random::range(0, 3));
    EXPECT_EQ(a, b);
    // The upper bound is left out: range(0, 3) gives 0, 1 or 2.
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 3);
    EXPECT_EQ(random::range(4, 4), 4) << "an empty range gives its start";
}
