// A round bumper: a post standing on the course that the ball bounces off
// more lively than off a wall's boards.
#pragma once
#include <string>

#include "course/CoursePiece.h"

namespace course {

class CourseBuilder;

constexpr float kDefaultBumperDiameter = 0.5f;
constexpr float kDefaultBumperHeight = 0.35f;
constexpr float kBumperBounciness = 1.0f;

// The post's foot stands on `at`, `size.x` across and `height` high.
void buildBumper(CourseBuilder& builder, const CoursePiece& p, const std::string& name);

}  // namespace course
