/*
 * Compares the saved record with the scene's index once, at start, and on a press hands the scene
 * name to the keeper.
 */
#include "coinrun/LevelButton.h"

#include "coinrun/CoinRunNames.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "services/Utility.h"

ENGINE_REGISTER(LevelButton)

void LevelButton::describe(engine::ClassBuilder<LevelButton>& c) {
    c.field("scene", &LevelButton::scene).field("clearedMark", &LevelButton::clearedMark).operation("Load", &LevelButton::Load);
}

void LevelButton::Start() {
    engine::GameObject* mark = clearedMark.get();
    if (!mark) return;
    const int index = engine::scenes().indexOf(scene);
    // A record of 5 marks indices 0 to 5; a negative index would pass that comparison too, so it
    // is ruled out first.
    mark->setActive(index >= 0 && engine::prefs().getInt(coinrun::kLevelRecord) >= index);
}

void LevelButton::Load() {
    if (Utility* keeper = Utility::instance()) keeper->LoadLevelString(scene);
}
