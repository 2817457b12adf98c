#include "screens/MenuHandler.h"

#include "engine/Lookups.h"
#include "engine/Object.h"
#include "screens/MenuCleared.h"
#include "screens/MenuGameOver.h"
#include "screens/MenuIngame.h"

ENGINE_REGISTER(MenuHandler)

void MenuHandler::describe(engine::ClassBuilder<MenuHandler>& c) {
    c.message("AddMenuIngame", &MenuHandler::AddMenuIngame)
        .message("RemoveMenuIngame", &MenuHandler::RemoveMenuIngame)
        .message("AddMenuCleared", &MenuHandler::AddMenuCleared)
        .message("AddMenuGameOver", &MenuHandler::AddMenuGameOver);
}

// Each message acts alone: a second "AddMenuIngame" makes a second display.
void MenuHandler::AddMenuIngame() { gameObject().addComponent<MenuIngame>(); }

void MenuHandler::RemoveMenuIngame() {
    if (MenuIngame* display = gameObject().getComponent<MenuIngame>()) engine::destroy(*display);
}

void MenuHandler::AddMenuCleared() { gameObject().addComponent<MenuCleared>(); }

void MenuHandler::AddMenuGameOver() { gameObject().addComponent<MenuGameOver>(); }
