#include "coinrun/CoinCar.h"

#include <algorithm>
#include <cmath>

#include "controls/LeftRight.h"
#include "controls/UpDown.h"
#include "engine/Lookups.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"

ENGINE_REGISTER(CoinCar)

void CoinCar::describe(engine::ClassBuilder<CoinCar>& c) {
    c.field("maxSpeed", &CoinCar::maxSpeed, "metres per second")
        .field("maxReverse", &CoinCar::maxReverse, "metres per second")
        .field("acceleration", &CoinCar::acceleration, "metres per second per second")
        .field("braking", &CoinCar::braking, "metres per second per second")
        .field("rolling", &CoinCar::rolling, "metres per second per second")
        .field("turnRate", &CoinCar::turnRate, "degrees per second")
        .field("bodyRadius", &CoinCar::bodyRadius, "metres")
        .field("speed", &CoinCar::speed, "metres per second")
        .field("disabled", &CoinCar::disabled)
        .message("DisableCarScript", &CoinCar::DisableCarScript);
}

void CoinCar::DisableCarScript() {
    disabled = true;
    speed = 0;
}

float CoinCar::pedal() const {
    const UpDown* pads = engine::findObjectOfType<UpDown>();
    return pads ? pads->input : 0;
}

float CoinCar::wheel() const {
    const LeftRight* pads = engine::findObjectOfType<LeftRight>();
    return pads ? pads->input : 0;
}

void CoinCar::Update() {
    if (disabled) return;
    const float dt = engine::time().deltaTime;
    if (dt <= 0) return;
    accelerate(pedal(), dt);
    steer(wheel(), dt);
    drive(dt);
}

// Pedal with the motion speeds up, against it brakes first; released, the car rolls to a stop.
void CoinCar::accelerate(float p, float dt) {
    if (p == 0) {
        const float slowed = std::max(0.0f, std::abs(speed) - rolling * dt);
        speed = std::copysign(slowed, speed);
        return;
    }
    const bool against = speed * p < 0;
    speed += p * (against ? braking : acceleration) * dt;
    speed = std::clamp(speed, -maxReverse, maxSpeed);
}

// The wheel turns the car as it moves, as a real car's does: standing still
// it does not turn, and backwards it turns the other way.
void CoinCar::steer(float w, float dt) {
    if (w == 0) return;
    const float share = std::clamp(speed / maxSpeed, -1.0f, 1.0f);
    transform().rotateAboutOwnVertical(w * turnRate * share * dt);
}

// Along the facing until a wall, then along the wall for what is left of the
// step, losing some speed to the scrape.
void CoinCar::drive(float dt) {
    engine::Vec3 step = transform().forward() * (speed * dt);
    step.y = 0;
    engine::Vec3 at = transform().position();
    for (int slide = 0; slide < 2; ++slide) {
        const float length = glm::length(step);
        if (length < 1e-5f) break;
        const engine::Vec3 dir = step / length;
        const auto hit = engine::physics().sphereCast(at, dir, bodyRadius, length, engine::PhysicsWorld::kDefaultRaycastMask, &gameObject());
        if (!hit) {
            at += step;
            break;
        }
        const float free = std::max(0.0f, hit->distance - 0.01f);
        at += dir * free;
        engine::Vec3 normal = hit->normal;
        normal.y = 0;
        if (glm::length(normal) < 1e-4f) break;
        normal = glm::normalize(normal);
        const engine::Vec3 rest = dir * (length - free);
        step = rest - normal * glm::dot(rest, normal);
        speed *= 0.7f;
    }
    transform().setPosition(at);
}
