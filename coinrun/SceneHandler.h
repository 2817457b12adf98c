// The switcher of a menu built from panels: a home panel, a level-selection
// panel and a loading panel. Its buttons call PlayClicked and BackClicked,
// which put the loading panel up at once and finish the switch half a second
// of game time later (standing still while the game is paused, and dropped
// if this behaviour's object goes before then); YesClicked quits.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"

class SceneHandler : public engine::Behaviour {
    ENGINE_CLASS(SceneHandler)
public:
    static constexpr float kSwitchWait = 0.5f;   // seconds of game time

    engine::ObjectRef levelSelection;            // the level-selection panel
    engine::ObjectRef home;                      // the home panel
    engine::ObjectRef loading;                   // the loading panel

    void PlayClicked();
    void BackClicked();
    void YesClicked();
    static void describe(engine::ClassBuilder<SceneHandler>& c);

private:
    engine::Task LevelSelection();
    engine::Task GoBack();
};
