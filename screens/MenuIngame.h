// The in-play display: "Shots left: " with the count the hole manager last
// sent, and a reload button in the top-right corner that restarts the level.
#pragma once
#include <memory>

#include "screens/Menu.h"

class MenuIngame : public Menu {
    ENGINE_CLASS(MenuIngame)
public:
    int shotsLeft = 0;                      // as last reported by the hole manager

    void SetShotsLeft(int i);
    static void describe(engine::ClassBuilder<MenuIngame>& c);

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    void drawReloadButton();
    std::shared_ptr<engine::Texture> reloadTex;
};
