// Turns the hole manager's messages into screens on its object: the in-play
// display while the hole is played, then the cleared or game-over screen.
#pragma once
#include "engine/Component.h"

class MenuHandler : public engine::Behaviour {
    ENGINE_CLASS(MenuHandler)
public:
    void AddMenuIngame();
    void RemoveMenuIngame();
    void AddMenuCleared();
    void AddMenuGameOver();
    static void describe(engine::ClassBuilder<MenuHandler>& c);
};
