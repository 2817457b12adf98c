#include "effects/selectanimation.h"

#include "engine/Object.h"
#include "engine/Rendering.h"
#include "hole/SceneNames.h"

ENGINE_REGISTER(selectanimation)

// Without an animation player there is nothing to play.
void selectanimation::Start() {
    if (auto* player = gameObject().getComponent<engine::Animation>()) player->Play(std::string(scene::clips::kIdle));
}
