#include "course/RockingBridge.h"

#include "course/Bridge.h"
#include "course/Course.h"
#include "course/CourseBuilder.h"
#include "engine/Rendering.h"
#include "hole/RockingDeck.h"
#include "hole/SceneNames.h"

namespace course {

namespace {
// A box on the moving body itself: only an object's own colliders move with its body.
void bodyBox(engine::GameObject& o, engine::Vec3 size, engine::Vec3 centre, float friction, float bounciness, float rollingFriction) {
    auto* box = o.addComponent<engine::BoxCollider>();
    box->size = size;
    box->center = centre;
    box->friction = friction;
    box->bounciness = bounciness;
    box->rollingFriction = rollingFriction;
}
}  // namespace

// One object carries the deck and both rails, on the playing surfaces'
// layer so the ball's shadow falls on the deck; the rails keep the walls'
// friction and bounce.
void buildRockingBridge(CourseBuilder& builder, const CoursePiece& p, const std::string& name) {
    const auto [deck, railHeight, rail] = bridgeShape(p);
    const Course& course = builder.course();
    engine::GameObject& o = builder.placed(p, name, scene::layers::kFairway);
    const std::string deckMaterial = p.material.empty() ? "Bridge" : p.material;
    bodyBox(o, deck, {0, -deck.y / 2, 0}, course.surfaceFriction, 0, course.surfaceRollingFriction);
    builder.drawnBlock(o, "Deck", {0, -deck.y / 2, 0}, deck, deckMaterial);
    for (const float sign : {-1.0f, 1.0f}) {
        const Vec3 size{rail, railHeight, deck.z}, centre{sign * (deck.x - rail) / 2, railHeight / 2, 0};
        bodyBox(o, size, centre, course.wallFriction, course.wallBounciness, course.surfaceRollingFriction);
        builder.drawnBlock(o, sign < 0 ? "Left Rail" : "Right Rail", centre, size, "Rail");
    }
    moving<RockingDeck>(o, p).tilt = orDefault(p.travel, kDefaultRockingTilt);
}

}  // namespace course
