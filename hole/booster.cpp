#include "hole/booster.h"

#include "engine/Gizmos.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER(booster)

void booster::describe(engine::ClassBuilder<booster>& c) { c.field("boosterPower", &booster::boosterPower, "m/s^2"); }

// A body without a rigid body (only the ball has one in play) is left alone.
void booster::OnTriggerStay(engine::GameObject& other) {
    auto* body = other.getComponent<engine::Rigidbody>();
    if (!body) return;
    body->addForce(glm::normalize(transform().forward()) * boosterPower, engine::ForceMode::Acceleration);
}

// Its volume, and an arrow along the push.
void booster::OnDrawGizmos() {
    constexpr float kArrowLength = 1.5f;
    engine::Gizmos& g = engine::gizmos();
    g.color = {1, 0.55f, 0.1f, 1};
    g.wireColliders(gameObject());
    const engine::Vec3 from = transform().position() + engine::Vec3{0, 0.15f, 0};
    g.arrow(from, from + glm::normalize(transform().forward()) * kArrowLength);
}
