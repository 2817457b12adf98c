// The fall-limit marker: its height is the level below which the ball is put
// back. Written every frame, so the value follows the marker.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class falllimit : public engine::Behaviour {
    ENGINE_CLASS(falllimit)
public:
    bool drawGizmos = true;
    // Ends of the two marker lines, kept for the debug view.
    engine::Vec3 xPlus{0}, xMinus{0}, zPlus{0}, zMinus{0};

    static inline float fallLimit = 0;

    // How far the marker lines reach either side of the marker.
    static constexpr float kMarkerReach = 1000;

    void Update() override;
    void OnDrawGizmos() override;

    static void describe(engine::ClassBuilder<falllimit>& c);
};
