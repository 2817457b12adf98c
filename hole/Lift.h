// A lift: from where it was placed up `rise` metres and back down once a
// period, easing at both ends so a ball on it rides along. It may wait
// `dwell` of its period at the bottom and as long at the top: long enough,
// a ball rolls on while it is down and lies still up there to be played on.
#pragma once
#include "hole/ObstacleMotion.h"

class Lift : public ObstacleMotion {
    ENGINE_CLASS(Lift)
public:
    float rise = 1;            // metres, bottom to top
    float dwell = 0;           // 0..0.9: share of the period spent waiting at each end
    static void describe(engine::ClassBuilder<Lift>& c);

protected:
    void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const override;
};
