// A booster pad: accelerates a body inside it along the pad's forward
// direction on every physics step.
#pragma once
#include "engine/Component.h"

class booster : public engine::Behaviour {
    ENGINE_CLASS(booster)
public:
    float boosterPower = 0;

    void OnTriggerStay(engine::GameObject& other) override;
    void OnDrawGizmos() override;
    static void describe(engine::ClassBuilder<booster>& c);
};
