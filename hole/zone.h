// A wind zone: blows a body inside it along the forward direction of its
// wind indicator, which is hidden while playing.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class zone : public engine::Behaviour {
    ENGINE_CLASS(zone)
public:
    engine::ObjectRef windIndicator;
    float windPower = 0;

    void Start() override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnDrawGizmos() override;
    static void describe(engine::ClassBuilder<zone>& c);
};
