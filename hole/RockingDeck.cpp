#include "hole/RockingDeck.h"

#include <cmath>

ENGINE_REGISTER(RockingDeck)

void RockingDeck::describe(engine::ClassBuilder<RockingDeck>& c) {
    describeMotion(c);
    c.field("tilt", &RockingDeck::tilt, "degrees");
}

// Level at the start of the cycle and half way, fully over at a quarter and three quarters.
void RockingDeck::pose(float cycle, engine::Vec3&, engine::Quat& rotation) const {
    const float angle = tilt * engine::math::kDeg2Rad * std::sin(2 * engine::math::kPi * cycle);
    rotation = rotation * glm::angleAxis(angle, engine::Vec3{0, 0, 1});
}
