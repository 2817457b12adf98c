// The coin run's chase camera: high behind the car, turning after it a
// little late so that a turn reads on the screen, looking down on the road
// ahead so that the next coins are in view.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class CarCamera : public engine::Behaviour {
    ENGINE_CLASS(CarCamera)
public:
    float distance = 9;            // metres behind the car
    float height = 8;              // metres above it
    float lookAhead = 4;           // metres ahead of the car that the camera aims at
    float follow = 3;              // how quickly it turns after the car, 1/s

    void Start() override;
    void LateUpdate() override;
    static void describe(engine::ClassBuilder<CarCamera>& c);

private:
    void place(float share);
    engine::Vec3 heading_{0, 0, 1};
};
