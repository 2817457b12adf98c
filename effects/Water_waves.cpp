/*
 * Update colours three slots from one shared swing, each read at a different time offset that
 * Start works out from the duration.
 */
#include "effects/Water_waves.h"

#include "effects/MaterialSlots.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Objects.h"  // reads the renderer and light references of scene files
#include "engine/Time.h"

ENGINE_REGISTER(Water_waves)

void Water_waves::describe(engine::ClassBuilder<Water_waves>& c) {
    c.field("colorStart", &Water_waves::colorStart)
        .field("colorEnd", &Water_waves::colorEnd)
        .field("duration", &Water_waves::duration, "seconds")
        .field("bud1", &Water_waves::bud1)
        .field("delay", &Water_waves::delay, "seconds, set at setup");
}

void Water_waves::Start() {
    bud1 = engine::refTo(gameObject().getComponent<engine::MeshRenderer>());
    // Worked out once, so a duration changed during play keeps the old step between slots.
    delay = duration / 3.0f;
    if (duration <= 0)
        engine::log::warning("Water_waves on \"" + gameObject().name + "\": duration must be above 0; the water holds still");
}

// With duration 2 the delay is about 0.67, so at time 0 slot 1 is at swing 0, slot 0 at a third
// and slot 2 at two thirds.
void Water_waves::Update() {
    engine::MeshRenderer* r = bud1.get();
    if (!r) return;
    const float t = float(engine::time().time);
    auto colourAt = [&](float time) { return engine::math::lerp(colorStart, colorEnd, effects::swing(time, duration)); };
    effects::setSlotColor(*r, 1, colourAt(t));
    effects::setSlotColor(*r, 0, colourAt(t + delay));
    effects::setSlotColor(*r, 2, colourAt(t + 2.0f * delay));
}
