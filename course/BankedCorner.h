// A banked corner: a slab over part of a ring about `at`, between
// `radius` - `size.x` and `radius`, swept like a curved wall (CurvedWall.h).
// Its top rises towards the outer edge, by up to `height` in the middle of
// the sweep, and lies level with `at` along its two straight edges, where
// the lanes it joins meet it; so a ball running round the corner climbs the
// bank and is turned in along it.
#pragma once
#include <string>

#include "course/CoursePiece.h"

namespace course {

class CourseBuilder;

constexpr float kDefaultBankWidth = 4.8f;
constexpr float kDefaultBankRise = 0.25f;

// The bank's top, up from `at`: `across` 0 at the inner edge to 1 at the
// outer, `along` 0 to 1 over the sweep.
float bankHeight(float rise, float across, float along);

void buildBankedCorner(CourseBuilder& builder, const CoursePiece& p, const std::string& name);

}  // namespace course
