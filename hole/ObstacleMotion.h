// What every moving obstacle shares: a cycle of `period` seconds of game
// time, started `phase` of the way through, that poses the object about the
// placement it had when play began. The pose is a function of the level's
// clock alone (game time since it loaded), so every frame rate sees the same
// motion, and a level reached through others the same as one played first.
//
// The object carries a kinematic Rigidbody: the physics moves its colliders
// to the pose over the steps of the next frame. The obstacle poses itself for
// the end of that frame (one frame ahead), so its colliders keep time with the
// clock, not a frame behind it.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class ObstacleMotion : public engine::Behaviour {
public:
    float period = 4;          // seconds of game time per cycle
    float phase = 0;           // 0..1: where in its cycle it is at time 0

    void Start() override;
    void Update() override;

    template <class T>
    static void describeMotion(engine::ClassBuilder<T>& c) {
        c.field("period", &ObstacleMotion::period, "seconds").field("phase", &ObstacleMotion::phase);
    }

    // 0..1 through the cycle at game time `seconds`; a period that is not
    // positive holds the obstacle at its phase.
    float cycleAt(double seconds) const;
    // Poses the object for game time `seconds`.
    void poseAt(double seconds);

protected:
    // The local pose at `cycle` (0..1), about the start placement.
    virtual void pose(float cycle, engine::Vec3& position, engine::Quat& rotation) const = 0;
    engine::Vec3 startPosition_{0};
    engine::Quat startRotation_{1, 0, 0, 0};
};
