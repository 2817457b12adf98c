/*
 * Lists the lighting fields by name for the class's registration, so a scene file can set them; a
 * field the file leaves out keeps its default from the header.
 */
#include "engine/SceneLighting.h"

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

}  // namespace engine
