/*
 * Turns four named messages into adding or removing a screen component on the handler's own
 * object; it keeps no pointer to what it adds.
 */
#include "screens/MenuHandler.h"

#include "engine/Lookups.h"
#include "engine/Object.h"
#include "hole/SceneNames.h"
#include "screens/MenuCleared.h"
#include "screens/MenuGameOver.h"
#include "screens/MenuIngame.h"

ENGINE_REGISTER(MenuHandler)

void MenuHandler::describe(engine::ClassBuilder<MenuHandler>& c) {
    c.message(scene::messages::kAddMenuIngame.data(), &MenuHandler::AddMenuIngame)
        .message(scene::messages::kRemoveMenuIngame.data(), &MenuHandler::RemoveMenuIngame)
        .message(scene::messages::kAddMenuCleared.data(), &MenuHandler::AddMenuCleared)
        .message(scene::messages::kAddMenuGameOver.data(), &MenuHandler::AddMenuGameOver);
}

// Each message acts alone: a second "AddMenuIngame" makes a second display.
void MenuHandler::AddMenuIngame() { gameObject().addComponent<MenuIngame>(); }

void MenuHandler::RemoveMenuIngame() {
    // Looked up on each message, so with no display there nothing happens, and one message removes
    // one display.
    if (MenuIngame* display = gameObject().getComponent<MenuIngame>()) engine::destroy(*display);
}

// Leaves the in-play display alone: without RemoveMenuIngame both would draw.
void MenuHandler::AddMenuCleared() { gameObject().addComponent<MenuCleared>(); }

void MenuHandler::AddMenuGameOver() { gameObject().addComponent<MenuGameOver>(); }
