#include "hole/booster.h"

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
