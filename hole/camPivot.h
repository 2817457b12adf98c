// The aim pivot: keeps the rig on the ball while the hole is played, turns it
// with the turning stick, and lets the ball's shadow fall on out-of-course
// ground only while the pivot stands above it.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class camPivot : public engine::Behaviour {
    ENGINE_CLASS(camPivot)
public:
    float deltaMouseX2 = 0;
    float deltaMouseX = 0;
    engine::ObjectRef ballObject;
    engine::ObjectRef bShadow;

    static constexpr float kDegreesPerFrame = 1.5f;    // at full deflection

    void Start() override;
    void Update() override;
    void OnPreRender() override;
    void OnDrawGizmos() override;

    void SetDeltaMouseX(float dmx);

    static void describe(engine::ClassBuilder<camPivot>& c);

private:
    void setShadowMask(int ignoreLayers);
};
