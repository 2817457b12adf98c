// A lift: from where it was placed up `rise` metres and back down once a
// period, easing at both ends so a ball on it rides along.
#pragma once
#include "hole/ObstacleMotion.h"

class Lift : public ObstacleMotion {
    ENGINE_CLASS(Lift)
public:
    float rise = 1;            // metres, bottom to top
    static void describe(engine::ClassBuilder<Lift>& c);

protected:
    void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const override;
};
