#include "course/Bridge.h"

#include <algorithm>
#include <cmath>

#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "hole/SceneNames.h"

namespace course {

namespace {
constexpr float kPileSpacing = 2;        // metres between pairs of piles along the deck
constexpr float kPileDepth = 1.5f;       // below the deck's underside, down into the water or the gap
constexpr float kPileSize = 0.12f;
}  // namespace

// The deck is a playing surface (the ball's shadow falls on it); the rails
// are walls, with the walls' friction and bounce.
BridgeShape bridgeShape(const CoursePiece& p) {
    return {{orDefault(p.size.x, kDefaultBridgeWidth), orDefault(p.size.y, kDefaultBridgeThickness), orDefault(p.size.z, kDefaultBridgeLength)},
            orDefault(p.height, kDefaultRailHeight),
            orDefault(p.thickness, kDefaultRailThickness)};
}

void buildBridge(CourseBuilder& builder, const CoursePiece& p, const std::string& name) {
    const auto [deck, railHeight, rail] = bridgeShape(p);
    const Course& course = builder.course();
    engine::GameObject& o = builder.placed(p, name, scene::layers::kFairway);
    builder.solidBlock(o, "Deck", {0, 0, 0}, deck, p.material.empty() ? "Bridge" : p.material, course.surfaceFriction, 0);
    // On the walls' layer before their colliders are made; the piles with them, out of the ball's shadow.
    engine::GameObject& timbers = builder.child(name + " Timbers", &o);
    timbers.layer = scene::layers::kWall;
    for (const float sign : {-1.0f, 1.0f})
        builder.solidBlock(timbers, sign < 0 ? "Left Rail" : "Right Rail", {sign * (deck.x - rail) / 2, railHeight, 0}, {rail, railHeight, deck.z},
                           "Rail", course.wallFriction, course.wallBounciness);
    const int pairs = std::max(2, int(std::floor(deck.z / kPileSpacing)) + 1);
    for (int i = 0; i < pairs; ++i) {
        const float z = -deck.z / 2 + kPileSize + (deck.z - 2 * kPileSize) * float(i) / float(pairs - 1);
        for (const float sign : {-1.0f, 1.0f})
            builder.drawnBlock(timbers, "Pile " + std::to_string(i) + (sign < 0 ? " Left" : " Right"),
                               {sign * (deck.x / 2 - kPileSize), -deck.y - kPileDepth / 2, z}, {kPileSize, kPileDepth, kPileSize}, "Rail");
    }
}

}  // namespace course
