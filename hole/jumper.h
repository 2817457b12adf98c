// A jump pad: throws a body that enters it straight up, whatever the pad's tilt.
#pragma once
#include "engine/Component.h"

class jumper : public engine::Behaviour {
    ENGINE_CLASS(jumper)
public:
    float jumpPower = 0;

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnDrawGizmos() override;
    static void describe(engine::ClassBuilder<jumper>& c);
};
