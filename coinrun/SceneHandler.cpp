/*
 * Switches panels in two halves: a click shows the loading panel and starts a task, and the task
 * swaps the home and level-selection panels after the wait and takes the loading panel down.
 * Quitting goes straight to the application, with no panel or wait.
 */
#include "coinrun/SceneHandler.h"

#include "engine/App.h"
#include "engine/Object.h"

ENGINE_REGISTER(SceneHandler)

void SceneHandler::describe(engine::ClassBuilder<SceneHandler>& c) {
    c.field("levelSelection", &SceneHandler::levelSelection)
        .field("home", &SceneHandler::home)
        .field("loading", &SceneHandler::loading)
        .operation("PlayClicked", &SceneHandler::PlayClicked)
        .operation("BackClicked", &SceneHandler::BackClicked)
        .operation("YesClicked", &SceneHandler::YesClicked);
}

namespace {
// A panel the scene left unset is skipped.
void show(engine::ObjectRef panel, bool active) {
    if (engine::GameObject* o = panel.get()) o->setActive(active);
}
}  // namespace

void SceneHandler::PlayClicked() {
    show(loading, true);
    startTask(LevelSelection());
}

void SceneHandler::BackClicked() {
    show(loading, true);
    startTask(GoBack());
}

void SceneHandler::YesClicked() { engine::app().quit(); }

engine::Task SceneHandler::LevelSelection() {
    co_await engine::waitSeconds(kSwitchWait);
    // No wait lies between these three calls, so the panels change together in one step of the
    // task.
    show(loading, false);
    show(levelSelection, true);
    show(home, false);
}

// The way back, with the same wait and the two panels' roles exchanged.
engine::Task SceneHandler::GoBack() {
    co_await engine::waitSeconds(kSwitchWait);
    show(levelSelection, false);
    show(home, true);
    show(loading, false);
}
