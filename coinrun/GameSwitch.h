// A way from one game's build list to another's (the default game's main menu
// to the coin run and back): its button's operation Open loads the first
// scene of the game named `game` at the end of the frame.
#pragma once
#include <string>

#include "engine/Component.h"

class GameSwitch : public engine::Behaviour {
    ENGINE_CLASS(GameSwitch)
public:
    std::string game;              // a build list under games/, without ".json"

    void Open();
    static void describe(engine::ClassBuilder<GameSwitch>& c);
};
