#include "coinrun/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "coinrun/CoinRunNames.h"
#include "engine/App.h"
#include "engine/Lookups.h"
#include "engine/Object.h"
#include "engine/Time.h"

ENGINE_REGISTER(CarCamera)

void CarCamera::describe(engine::ClassBuilder<CarCamera>& c) {
    c.field("distance", &CarCamera::distance, "metres")
        .field("height", &CarCamera::height, "metres")
        .field("lookAhead", &CarCamera::lookAhead, "metres")
        .field("follow", &CarCamera::follow, "1/s");
}

void CarCamera::Start() { place(1); }

void CarCamera::LateUpdate() { place(std::clamp(follow * engine::time().deltaTime, 0.0f, 1.0f)); }

// `share` of the way from the last heading to the car's.
void CarCamera::place(float share) {
    const engine::GameObject* car = engine::findWithTag(coinrun::kCarTag);
    if (!car) return;
    engine::Vec3 facing = car->transform().forward();
    facing.y = 0;
    if (glm::length(facing) < 1e-4f) return;
    const engine::Vec3 turned = glm::mix(heading_, glm::normalize(facing), share);
    // Half way round in one go (a car spun about) leaves nothing to mix: take its facing.
    heading_ = glm::length(turned) > 1e-3f ? glm::normalize(turned) : glm::normalize(facing);
    const engine::Vec3 at = car->transform().position();
    // An upright screen sees less of the road across, so the camera stands further back and up.
    const engine::Vec2 screen = engine::app().screenSize();
    const float back = std::sqrt(std::max(1.0f, screen.y / std::max(1.0f, screen.x)));
    transform().setPosition(at - heading_ * (distance * back) + engine::Vec3{0, height * back, 0});
    transform().lookAt(at + heading_ * lookAhead);
}
