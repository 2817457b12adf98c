#include "services/GoToMainMenu.h"

#include "engine/Engine.h"

ENGINE_REGISTER(GoToMainMenu)

void GoToMainMenu::Start() { engine::scenes().load(engine::scenes().activeIndex() + 1); }
