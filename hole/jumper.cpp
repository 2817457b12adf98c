#include "hole/jumper.h"

#include "engine/Gizmos.h"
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

// Its volume, and an arrow straight up, the way it throws.
void jumper::OnDrawGizmos() {
    constexpr float kArrowLength = 1.0f;
    engine::Gizmos& g = engine::gizmos();
    g.color = {1, 0.25f, 0.3f, 1};
    g.wireColliders(gameObject());
    const engine::Vec3 from = transform().position();
    g.arrow(from, from + engine::Vec3{0, kArrowLength, 0});
}
