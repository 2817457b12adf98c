// The game-over screen of a lost level: the yellow title "Game Over!" and the
// ways on (retry, skin chooser, main menu).
#pragma once
#include "screens/Menu.h"

class MenuGameOver : public Menu {
    ENGINE_CLASS(MenuGameOver)
public:
    static void describe(engine::ClassBuilder<MenuGameOver>& c);

protected:
    void DrawScreen() override;
};
