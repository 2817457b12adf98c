/*
 * Registers Handler and lists its members under string names for the engine; no game logic runs
 * here.
 */
#include "coinrun/Handler.h"

ENGINE_REGISTER(Handler)

void Handler::describe(engine::ClassBuilder<Handler>& c) {
    // Each string repeats its member's spelling exactly, mixed capitals included (PauseScene
    // beside retryScene, gamecompCoin beside gameCompScore), so a renamed member needs a decision
    // about its published name too. Only totalCoin carries a unit.
    c.field("gameCompleteScene", &Handler::gameCompleteScene)
        .field("gameplayScene", &Handler::gameplayScene)
        .field("PauseScene", &Handler::PauseScene)
        .field("retryScene", &Handler::retryScene)
        .field("loading", &Handler::loading)
        .field("checkpoint", &Handler::checkpoint)
        .field("totalCoin", &Handler::totalCoin, "coins")
        .field("checkpointObj", &Handler::checkpointObj)
        .field("over", &Handler::over)
        .field("gamecompTime", &Handler::gamecompTime)
        .field("gamecompCoin", &Handler::gamecompCoin)
        .field("gameCompScore", &Handler::gameCompScore)
        .field("shadow1", &Handler::shadow1)
        .field("shadow2", &Handler::shadow2)
        .field("shadow3", &Handler::shadow3)
        .field("nextBtn", &Handler::nextBtn)
        .field("gameFinished", &Handler::gameFinished)
        .field("playMoreGames", &Handler::playMoreGames)
        .field("moreGames", &Handler::moreGames);
}
