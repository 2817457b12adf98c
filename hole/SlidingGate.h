// A gate sliding to and fro along its own x axis: `travel` metres from one
// end of its run to the other, easing at the ends, centred on where it was
// placed.
#pragma once
#include "hole/ObstacleMotion.h"

class SlidingGate : public ObstacleMotion {
    ENGINE_CLASS(SlidingGate)
public:
    float travel = 2;          // metres, end to end
    static void describe(engine::ClassBuilder<SlidingGate>& c);

protected:
    void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const override;
};
