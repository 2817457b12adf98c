/*
 * Each frame turns the level's clock into a cycle fraction and hands pose a fresh copy of the
 * start placement, so no error builds up from frame to frame.
 */
#include "hole/ObstacleMotion.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/Time.h"

void ObstacleMotion::Start() {
    startPosition_ = transform().localPosition;
    startRotation_ = transform().localRotation;
    poseAt(engine::time().timeSinceLevelLoad + engine::time().deltaTime);
}

// The level's own clock: a hole reached through others moves as one played first.
void ObstacleMotion::Update() { poseAt(engine::time().timeSinceLevelLoad + engine::time().deltaTime); }

float ObstacleMotion::cycleAt(double seconds) const {
    const double turns = (period > 0 ? seconds / double(period) : 0.0) + double(phase);
    // Floor rather than truncation keeps a negative phase in range: -0.25 turns gives 0.75.
    return float(turns - std::floor(turns));
}

void ObstacleMotion::poseAt(double seconds) {
    engine::Vec3 position = startPosition_;
    engine::Quat rotation = startRotation_;
    pose(cycleAt(seconds), position, rotation);
    transform().localPosition = position;
    transform().localRotation = rotation;
}
