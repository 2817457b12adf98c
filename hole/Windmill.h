// A windmill's sails: they turn about the object's own z axis (the way
// through the tunnel behind them) one whole turn per period, blocking the
// way whenever a sail sweeps past the bottom.
#pragma once
#include "hole/ObstacleMotion.h"

class Windmill : public ObstacleMotion {
    ENGINE_CLASS(Windmill)
public:
    static void describe(engine::ClassBuilder<Windmill>& c);

protected:
    void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const override;
};
