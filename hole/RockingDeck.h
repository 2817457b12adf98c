// A rocking deck: tilts about its own length (z) `tilt` degrees to one side,
// back through level and as far to the other side once a period, swinging
// like a hanging bridge so a ball on it rolls towards the low rail.
#pragma once
#include "hole/ObstacleMotion.h"

class RockingDeck : public ObstacleMotion {
    ENGINE_CLASS(RockingDeck)
public:
    float tilt = 8;            // degrees either way from level
    static void describe(engine::ClassBuilder<RockingDeck>& c);

protected:
    void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const override;
};
