// Vector, colour and rectangle types shared by the engine and the game, and
// the small maths helpers behaviours use (noise, random ranges, interpolation).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <random>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour channels 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

// x, y, width, height. GUI rectangles are pixels from the top-left corner;
// touch-space rectangles are pixels from the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
    // Half-open: the left and bottom edges are inside, the right and top are not.
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

float clamp01(float v);
float lerp(float a, float b, float t);                // t clamped to 0..1
float lerpUnclamped(float a, float b, float t);
float repeat(float t, float length);                  // t wrapped into 0..length
float pingPong(float t, float length);                // 0..length..0 ..
float deltaAngle(float current, float target);        // shortest signed difference, degrees
float lerpAngle(float a, float b, float t);           // degrees, the shorter way round
Color lerp(const Color& a, const Color& b, float t);
// Two-dimensional gradient noise, smooth, roughly within 0..1.
float perlinNoise(float x, float y);

// Euler angles in degrees, applied z, then x, then y (yaw last), as a
// level designer reads them: y turns about the vertical.
Quat euler(Vec3 degrees);
Vec3 eulerDegrees(const Quat& q);                     // each in 0..360
}  // namespace math

// The game's random numbers. Seeded once at start-up, so headless runs with
// the same input give the same results.
namespace random {
void seed(std::uint32_t s);
float range(float minInclusive, float maxInclusive);
int range(int minInclusive, int maxExclusive);       // an empty range gives minInclusive
float value();                                       // 0..1
}  // namespace random

}  // namespace engine
