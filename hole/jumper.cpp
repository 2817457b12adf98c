#include "hole/jumper.h"

#include "engine/Object.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER(jumper)

void jumper::describe(engine::ClassBuilder<jumper>& c) { c.field("jumpPower", &jumper::jumpPower, "N s"); }

// A body without a rigid body is left alone.
void jumper::OnTriggerEnter(engine::GameObject& other) {
    auto* body = other.getComponent<engine::Rigidbody>();
    if (!body) return;
    body->addForce(engine::Vec3{0, 1, 0} * jumpPower, engine::ForceMode::Impulse);
}
