/*
 * Start draws this light's noise offset and takes hold of the light, and Update relies on both to
 * write a new intensity each frame.
 */
#include "effects/CampfireLightBounce.h"

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Objects.h"  // reads the renderer and light references of scene files
#include "engine/Time.h"

ENGINE_REGISTER(CampfireLightBounce)

void CampfireLightBounce::describe(engine::ClassBuilder<CampfireLightBounce>& c) {
    c.field("Noise", &CampfireLightBounce::Noise, "noise samples per second")
        .field("RangeDown", &CampfireLightBounce::RangeDown, "intensity at noise 0")
        .field("RangeUp", &CampfireLightBounce::RangeUp, "intensity at noise 1")
        .field("random", &CampfireLightBounce::random, "set at setup")
        .field("lt", &CampfireLightBounce::lt);
}

void CampfireLightBounce::Start() {
    // Replaces any offset loaded into the field, so two copies of one campfire do not flicker in
    // step.
    random = engine::random::range(0.0f, 65535.0f);
    lt = engine::refTo(gameObject().getComponent<engine::Light>());
}

// With the defaults, noise 0.5 gives 3 + (8 - 3) * 0.5 = 5.5.
float CampfireLightBounce::intensityAt(float gameTime) const {
    const float noise = engine::math::perlinNoise(random, gameTime * Noise);
    return engine::math::lerp(RangeDown, RangeUp, noise);
}

// The reference is resolved again each frame, so a light removed during play just ends the
// flicker.
void CampfireLightBounce::Update() {
    if (engine::Light* light = lt.get()) light->intensity = intensityAt(float(engine::time().time));
}
