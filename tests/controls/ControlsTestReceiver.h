// A stand-in for the ball and the aim pivot: writes down every "Click" and
// "SetDeltaMouseX" it gets and, like them, sends "Setup" to its control
// before its first frame.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

class ControlsTestReceiver : public engine::Behaviour {
    ENGINE_CLASS(ControlsTestReceiver)
public:
    std::string setupTarget;             // object sent "Setup" in Start, if any
    int clicks = 0;
    std::vector<float> deltas;           // every SetDeltaMouseX, in order

    void Start() override;
    void Click() { ++clicks; }
    void SetDeltaMouseX(float v) { deltas.push_back(v); }
    static void describe(engine::ClassBuilder<ControlsTestReceiver>& c);
};
