// The start-up scene's hand-over: before its first frame it loads the scene
// after its own in the build, the main menu, directly (no loading screen).
#pragma once
#include "engine/Component.h"

class GoToMainMenu : public engine::Behaviour {
    ENGINE_CLASS(GoToMainMenu)
public:
    void Start() override;
};
