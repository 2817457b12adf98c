/*
 * Maps the cycle linearly to a negative angle: a quarter cycle gives -90 degrees.
 */
#include "hole/Windmill.h"

ENGINE_REGISTER(Windmill)

void Windmill::describe(engine::ClassBuilder<Windmill>& c) {
    describeMotion(c);
}

void Windmill::pose(float cycle, engine::Vec3&, engine::Quat& rotation) const {
    rotation = rotation * glm::angleAxis(-2 * engine::math::kPi * cycle, engine::Vec3{0, 0, 1});
}
