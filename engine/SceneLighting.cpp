#include "engine/SceneLighting.h"

#include "engine/Object.h"
#include "engine/Objects.h"

namespace engine {

ENGINE_REGISTER(SceneLighting)

void SceneLighting::describe(ClassBuilder<SceneLighting>& c) {
    c.field("skyAmbient", &SceneLighting::skyAmbient)
        .field("groundAmbient", &SceneLighting::groundAmbient)
        .field("zenith", &SceneLighting::zenith)
        .field("horizon", &SceneLighting::horizon, "also the fog's colour")
        .field("ground", &SceneLighting::ground, "below the horizon")
        .field("sunGlow", &SceneLighting::sunGlow)
        .field("fogStart", &SceneLighting::fogStart)
        .field("fogEnd", &SceneLighting::fogEnd);
}

const SceneLighting* sceneLighting(const Objects& objects) {
    for (const GameObject* o : objects.all()) {
        if (!o->activeInHierarchy()) continue;
        if (const auto* l = o->getComponent<SceneLighting>(); l && !l->isRemoved() && l->enabled()) return l;
    }
    return nullptr;
}

}  // namespace engine
