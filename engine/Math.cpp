/*
 * Interpolation, wrapping, noise, Euler conversion and random numbers. The angle helpers all rest
 * on repeat, which brings any value into one period before they work on it. The random functions
 * draw from one shared generator, so each draw shifts the results of those after it.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/noise.hpp>

namespace engine {
namespace math {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor makes negative input wrap upwards: repeat(-30, 360) is -30 + 360 = 330. Rounding can
    // land a tiny negative t on length itself, so callers must allow for that value.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    // Folds a period of twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2, already on
    // the way back.
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: going from 350 to 10 ends at 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

Color lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {lerpUnclamped(a.r, b.r, t), lerpUnclamped(a.g, b.g, t), lerpUnclamped(a.b, b.b, t),
            lerpUnclamped(a.a, b.a, t)};
}

float perlinNoise(float x, float y) {
    // glm's perlin lies in about -1..1; shift it to the 0..1 the effects expect.
    return 0.5f + 0.5f * glm::perlin(glm::vec2(x, y));
}

Quat euler(Vec3 d) {
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3(0, 1, 0));
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3(1, 0, 0));
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerDegrees(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Inverse of y * x * z: pitch from the rotated forward's height.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float x, y, z;
    // With pitch near 90 degrees up or down, yaw and roll turn about the same axis and can't be
    // told apart, so the whole turn goes into y and z is 0.
    if (std::fabs(sinX) > 0.9999f) {
        x = std::asin(sinX);
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0;
    } else {
        x = std::asin(sinX);
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    // repeat may return 360 itself after rounding; that becomes 0. A pitch of -10 comes out as
    // 350.
    auto wrap = [](float deg) { return repeat(deg, 360.0f) >= 360.0f ? 0.0f : repeat(deg, 360.0f); };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

}  // namespace math

namespace random {
namespace {
std::mt19937& engineRng() {
    static std::mt19937 rng(12345u);
    return rng;
}
}  // namespace
void seed(std::uint32_t s) { engineRng().seed(s); }
float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engineRng()); }
float range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    return lo + (hi - lo) * value();
}
int range(int lo, int hiExclusive) {
    // An empty range returns without drawing, so the generator does not advance.
    if (hiExclusive <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(engineRng());
}
}  // namespace random

}  // namespace engine
