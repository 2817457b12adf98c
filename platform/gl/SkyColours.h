// The sky's colours, decided without GL: the gradient from the zenith down
// to the horizon, the flat colour below it, and the haze about the sun.
#pragma once
#include "engine/Math.h"

namespace platform::gl {

struct SkyColours {
    engine::Vec3 zenith{0}, horizon{0}, ground{0};
    engine::Vec3 sunGlow{0.35f, 0.3325f, 0.28f};
};

// The daylight gradient made from a camera's background colour.
SkyColours skyColoursFor(engine::Vec3 background);

}  // namespace platform::gl
