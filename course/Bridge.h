// A bridge with rails: a narrow raised deck along the piece's +z, its top on
// `at`, `size` wide (x), thick (y) and long (z), with a low rail along each
// long edge (`height` above the deck, `thickness` thick) and both ends open.
// Drawn-only piles hold it up over the water or the gap below. Like a green
// after a fairway, a deck laid 3 mm below the surface the ball comes from
// lets a fast ball drop onto it rather than catch its edge.
#pragma once
#include <string>

#include "course/CoursePiece.h"
#include "engine/Math.h"

namespace course {

class CourseBuilder;
using engine::Vec3;

// Narrow enough to ask for a careful aim, a lane of about eleven balls between the rails.
constexpr float kDefaultBridgeWidth = 1.2f;
constexpr float kDefaultBridgeThickness = 0.15f;
constexpr float kDefaultBridgeLength = 6;
// Higher than the ball's radius, so a ball meets a rail's face, never its top edge.
constexpr float kDefaultRailHeight = 0.14f;
constexpr float kDefaultRailThickness = 0.08f;

// A bridge's measures as the piece gives them, the kind's own where it leaves them out.
struct BridgeShape {
    Vec3 deck{0};           // width, thickness, length
    float railHeight = 0;   // above the deck
    float rail = 0;         // a rail's thickness
};
BridgeShape bridgeShape(const CoursePiece& p);

void buildBridge(CourseBuilder& builder, const CoursePiece& p, const std::string& name);

}  // namespace course
