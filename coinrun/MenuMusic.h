// The coin run's menu plays the game's music from its first frame, as the
// golf game's menus do: the persistent keeper that carries the music player
// is made here when the run has none yet (started with --game coinrun), and
// found when it came along from the golf game.
#pragma once
#include "engine/Component.h"

class MenuMusic : public engine::Behaviour {
    ENGINE_CLASS(MenuMusic)
public:
    void Start() override;
    static void describe(engine::ClassBuilder<MenuMusic>&) {}
};
