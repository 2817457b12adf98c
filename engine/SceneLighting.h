// How a whole scene is lit where its own lights do not reach: the ambient
// from the sky above and from the ground below, the sky's gradient and the
// fog that fades far ground into it. A night or space hole carries one; a
// scene without one keeps the daylight look, its sky made from the camera's
// background colour. The defaults are that daylight look under the default
// background, so a scene that sets only some values keeps the rest. Of
// several, the first enabled one on an active object counts.
#pragma once
#include "engine/Component.h"

namespace engine {

class SceneLighting : public Behaviour {
    ENGINE_CLASS(SceneLighting)
public:
    Color skyAmbient{0.46f, 0.50f, 0.58f, 1};     // light on surfaces facing up
    Color groundAmbient{0.30f, 0.28f, 0.24f, 1};  // ... facing down
    Color zenith{0.3025f, 0.585f, 0.969f, 1};     // the sky straight up
    Color horizon{0.7975f, 0.901f, 0.9775f, 1};   // the sky at the horizon, and the fog's colour
    Color ground{0.7713f, 0.8868f, 0.9679f, 1};  // below the horizon where no ground reaches
    Color sunGlow{0.35f, 0.3325f, 0.28f, 1};      // the haze about the sun; black for none
    float fogStart = 45, fogEnd = 240;            // world units ahead of the camera
    static void describe(ClassBuilder<SceneLighting>& c);
};

}  // namespace engine
