#include "scorecard/game.h"

ENGINE_REGISTER(game)

void game::describe(engine::ClassBuilder<game>& c) {
    c.statics("isInHole", &game::isInHole)
        .statics("noOfHits", &game::noOfHits)
        .statics("menu", &game::menu)
        .statics("mainMenu", &game::mainMenu)
        .statics("gameMenu", &game::gameMenu)
        .statics("scoreMenu", &game::scoreMenu);
}
