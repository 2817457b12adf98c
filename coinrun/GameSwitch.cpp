/*
 * Publishes Open as an operation that passes `game` to the scenes' loadGame.
 */
#include "coinrun/GameSwitch.h"

#include "engine/Scenes.h"

ENGINE_REGISTER(GameSwitch)

void GameSwitch::describe(engine::ClassBuilder<GameSwitch>& c) {
    c.field("game", &GameSwitch::game).operation("Open", &GameSwitch::Open);
}

void GameSwitch::Open() { engine::scenes().loadGame(game); }
