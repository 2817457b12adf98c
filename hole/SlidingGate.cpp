/*
 * Swings the gate on a sine about its start placement.
 */
#include "hole/SlidingGate.h"

#include <cmath>

ENGINE_REGISTER(SlidingGate)

void SlidingGate::describe(engine::ClassBuilder<SlidingGate>& c) {
    describeMotion(c);
    c.field("travel", &SlidingGate::travel, "metres");
}

void SlidingGate::pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const {
    const float offset = 0.5f * travel * std::sin(2 * engine::math::kPi * cycle);
    // Rotating the offset keeps the run on the gate's own x axis.
    position += rotation * engine::Vec3{offset, 0, 0};
}
