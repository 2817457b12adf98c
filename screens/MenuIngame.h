// The in-play display: "Shots left: " with the count the hole manager last
// sent, and a reload button in the top-right corner that restarts the level.
#pragma once
#include <memory>
#include <string>

#include "screens/Menu.h"

class MenuIngame : public Menu {
    ENGINE_CLASS(MenuIngame)
public:
    int shotsLeft = 0;                      // as last reported by the hole manager
    std::string status;                     // shown instead of the shots when set (a coin run's time and coins)

    void SetShotsLeft(int i);
    static void describe(engine::ClassBuilder<MenuIngame>& c);

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    void drawReloadButton();
    std::shared_ptr<engine::Texture> reloadTex;
};
