/*
 * Turns the bar evenly from its start rotation.
 */
#include "hole/TurningBar.h"

ENGINE_REGISTER(TurningBar)

void TurningBar::describe(engine::ClassBuilder<TurningBar>& c) {
    describeMotion(c);
    c.field("clockwise", &TurningBar::clockwise);
}

void TurningBar::pose(float cycle, engine::Vec3&, engine::Quat& rotation) const {
    const float angle = 2 * engine::math::kPi * cycle;
    // Multiplied on the right, the turn is about the bar's own y axis.
    rotation = rotation * glm::angleAxis(clockwise ? -angle : angle, engine::Vec3{0, 1, 0});
}
