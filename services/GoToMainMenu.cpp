/*
 * Hands over by build order: from scene 0 it loads scene 1.
 */
#include "services/GoToMainMenu.h"

#include "engine/Scenes.h"

ENGINE_REGISTER(GoToMainMenu)

void GoToMainMenu::Start() { engine::scenes().load(engine::scenes().activeIndex() + 1); }
