// A rocking bridge: a bridge's deck and rails (course/Bridge.h) on one
// kinematic body that `RockingDeck` tilts about the deck's length, `travel`
// degrees to either side and back once a period, about the middle of the
// deck's top on `at`. It hangs from its ends: no piles.
#pragma once
#include <string>

#include "course/CoursePiece.h"

namespace course {

class CourseBuilder;

// Enough to roll a ball to the low rail, not over it.
constexpr float kDefaultRockingTilt = 10;

void buildRockingBridge(CourseBuilder& builder, const CoursePiece& p, const std::string& name);

}  // namespace course
