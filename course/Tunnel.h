// A tunnel: a covered run the ball rolls through along the piece's +z. Two
// side walls and a roof stand on the lane at `at` around a bore `size` wide
// (x), high (y) and long (z); the lane under it is the level's own fairway
// or slope, so a tilted tunnel follows a tilted slope. A bore as wide as a
// lane puts the sides on the lane's wall lines.
#pragma once
#include <string>

#include "course/CoursePiece.h"

namespace course {

class CourseBuilder;

// Room for the ball and for the aim camera drawn in behind it under the roof.
constexpr float kDefaultTunnelWidth = 1.2f;
constexpr float kDefaultTunnelHeight = 0.6f;
constexpr float kDefaultTunnelLength = 4;

void buildTunnel(CourseBuilder& builder, const CoursePiece& p, const std::string& name);

}  // namespace course
