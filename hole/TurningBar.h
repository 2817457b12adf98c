// A bar turning about the vertical one whole turn per period.
#pragma once
#include "hole/ObstacleMotion.h"

class TurningBar : public ObstacleMotion {
    ENGINE_CLASS(TurningBar)
public:
    bool clockwise = true;
    static void describe(engine::ClassBuilder<TurningBar>& c);

protected:
    void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const override;
};
