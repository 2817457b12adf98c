#include "hole/Lift.h"

#include <cmath>

ENGINE_REGISTER(Lift)

void Lift::describe(engine::ClassBuilder<Lift>& c) {
    describeMotion(c);
    c.field("rise", &Lift::rise, "metres");
}

void Lift::pose(float cycle, engine::Vec3& position, engine::Quat&) const {
    position.y += 0.5f * rise * (1 - std::cos(2 * engine::math::kPi * cycle));
}
