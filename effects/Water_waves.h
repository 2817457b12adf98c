// Sends a colour wave across three material slots of a water surface: slot 1
// leads, slot 0 follows a third of a swing later and slot 2 two thirds later.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

class Water_waves : public engine::Behaviour {
    ENGINE_CLASS(Water_waves)
public:
    engine::Color colorStart{1, 0, 0, 1};   // low point of the wave
    engine::Color colorEnd{0, 1, 0, 1};     // high point of the wave
    float duration = 2;                     // seconds from colorStart to colorEnd
    engine::Ref<engine::MeshRenderer> bud1;
    float delay = 0;                        // phase step between slots, duration / 3 at setup

    void Start() override;
    void Update() override;
    static void describe(engine::ClassBuilder<Water_waves>& c);
};
