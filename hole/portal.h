// A teleporter: sends a body that enters it to one of the level's exits
// (every object tagged "portalexit"), picked at random, and pushes it out
// along the exit's forward direction.
#pragma once
#include "engine/Component.h"

class portal : public engine::Behaviour {
    ENGINE_CLASS(portal)
public:
    float portalSpeed = 0;

    static constexpr float kArrivalLift = 0.2f;   // m above the exit

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnDrawGizmos() override;
    static void describe(engine::ClassBuilder<portal>& c);
};
