// The coin run's little car: an arcade model that speeds up, brakes and turns
// by the on-screen pads (UpDown for the pedal, LeftRight for the wheel; the
// desktop's arrow keys and WASD press those pads), keeps to the ground and
// slides along walls instead of passing through them. It carries a kinematic
// body, so the coins' trigger volumes feel it. "DisableCarScript" stops it
// for good: the run is over.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class CoinCar : public engine::Behaviour {
    ENGINE_CLASS(CoinCar)
public:
    // ---- editor values ----
    float maxSpeed = 9;             // metres per second, forwards
    float maxReverse = 4;           // metres per second, backwards
    float acceleration = 9;         // metres per second per second, pedal down
    float braking = 18;             // metres per second per second, pedal against the motion
    float rolling = 4;              // metres per second per second lost with the pedal up
    float turnRate = 150;           // degrees per second at full lock and full speed
    float bodyRadius = 0.6f;        // metres: how close the car comes to a wall

    // ---- outputs ----
    float speed = 0;                // metres per second along the car's facing; negative backwards
    bool disabled = false;          // after "DisableCarScript"

    void DisableCarScript();
    void Update() override;
    static void describe(engine::ClassBuilder<CoinCar>& c);

private:
    float pedal() const;            // -1..1 from the up/down pads
    float wheel() const;            // -1..1 from the left/right pads
    void accelerate(float pedal, float dt);
    void steer(float wheel, float dt);
    void drive(float dt);
};
