#include "platform/gl/SkyColours.h"

#include <algorithm>

namespace platform::gl {

using engine::Vec3;

SkyColours skyColoursFor(Vec3 c) {
    SkyColours s;
    s.zenith = {c.r * 0.55f, c.g * 0.75f, std::min(c.b * 1.02f, 1.0f)};
    s.horizon = glm::mix(c, Vec3(1), 0.55f);
    // Pale, a sixth of the way from the horizon to a grey green: what the
    // view sees below the horizon where no ground reaches.
    s.ground = glm::mix(s.horizon, glm::mix(c, Vec3(0.85f, 0.9f, 0.85f), 0.3f), 1.0f / 6.0f);
    return s;
}

}  // namespace platform::gl
