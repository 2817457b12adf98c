// Makes the light on its object flicker like a campfire: its intensity
// follows two-dimensional noise along the game clock, between RangeDown and
// RangeUp. Each light samples the noise at its own random offset.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Rendering.h"

class CampfireLightBounce : public engine::Behaviour {
    ENGINE_CLASS(CampfireLightBounce)
public:
    float Noise = 7;        // how fast the noise is sampled along time
    float RangeDown = 3;    // intensity at noise 0
    float RangeUp = 8;      // intensity at noise 1
    float random = 0;       // this light's offset into the noise, drawn at setup
    engine::Ref<engine::Light> lt;

    void Start() override;
    void Update() override;
    // The intensity at a game-clock time, for this light's offset.
    float intensityAt(float gameTime) const;
    static void describe(engine::ClassBuilder<CampfireLightBounce>& c);
};
