// A plain holder of the panels and labels of a coin run's interface, for the
// scene to fill in; nothing of the game reads or writes them.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/UiText.h"

class Handler : public engine::Behaviour {
    ENGINE_CLASS(Handler)
public:
    engine::ObjectRef gameCompleteScene, gameplayScene, PauseScene, retryScene, loading;
    int checkpoint = 0;
    int totalCoin = 0;
    std::vector<engine::ObjectRef> checkpointObj;
    bool over = false;
    engine::Ref<engine::UiText> gamecompTime, gamecompCoin, gameCompScore;
    engine::Ref<engine::UiText> shadow1, shadow2, shadow3;
    engine::ObjectRef nextBtn, gameFinished, playMoreGames, moreGames;

    static void describe(engine::ClassBuilder<Handler>& c);
};
