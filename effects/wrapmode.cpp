#include "effects/wrapmode.h"

#include "engine/Object.h"

ENGINE_REGISTER(wrapmode)

// Without an animation player there is nothing to loop.
void wrapmode::Awake() {
    m_animation = engine::refTo(gameObject().getComponent<engine::Animation>());
    engine::Animation* player = m_animation.get();
    if (!player) return;
    player->wrapMode = "loop";
    player->Play();
}
