// A curved wall: boards along an arc about `at`, for rounded corners and
// bowls. The arc starts in the direction `yaw` from its centre and sweeps
// `angle` degrees the way yaw turns (positive: from +z towards +x).
#pragma once
#include <cmath>
#include <string>

#include "course/CoursePiece.h"
#include "engine/Math.h"

namespace course {

class CourseBuilder;

// The arc is boards of at most this many degrees each: short enough that a
// ball rolling along the inside feels a curve, not corners.
constexpr float kArcStepDegrees = 7.5f;

// The point `radius` from an arc's centre in the direction `degrees` (a yaw), at height y.
inline engine::Vec3 arcPoint(float radius, float degrees, float y) {
    const float a = degrees * engine::math::kDeg2Rad;
    return {radius * std::sin(a), y, radius * std::cos(a)};
}
// How many equal steps of at most `stepDegrees` sweep `angle`.
inline int arcSteps(float angle, float stepDegrees) { return std::max(1, int(std::ceil(std::abs(angle) / stepDegrees))); }

void buildCurvedWall(CourseBuilder& builder, const CoursePiece& p, const std::string& name);

}  // namespace course
