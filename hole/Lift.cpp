#include "hole/Lift.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(Lift)

void Lift::describe(engine::ClassBuilder<Lift>& c) {
    describeMotion(c);
    c.field("rise", &Lift::rise, "metres").field("dwell", &Lift::dwell);
}

// Bottom at cycle 0, top at a half; each wait is centred on its end, and
// the travel between eases as a half cosine.
void Lift::pose(float cycle, engine::Vec3& position, engine::Quat&) const {
    const float wait = std::clamp(dwell, 0.0f, 0.9f);
    const float fromEnd = cycle < 0.5f ? cycle : cycle - 0.5f;
    const float travelled = std::clamp((fromEnd - wait / 2) / (0.5f - wait), 0.0f, 1.0f);
    const float up = cycle < 0.5f ? travelled : 1 - travelled;
    position.y += 0.5f * rise * (1 - std::cos(engine::math::kPi * up));
}
