// The level-cleared screen: the credits the level earned, a yellow title with
// the level's number, and the ways on (next level, skin chooser, main menu).
// After the last scene of the build: "Cleared All Levels" and no next level.
#pragma once
#include "screens/Menu.h"

class MenuCleared : public Menu {
    ENGINE_CLASS(MenuCleared)
public:
    static constexpr int kCreditsPerLevel = 100;
    static void describe(engine::ClassBuilder<MenuCleared>& c);

protected:
    void DrawScreen() override;

private:
    void drawCredits(int levelNumber);
    void drawWaysOnWithNextLevel(int buildIndex);
    void drawWaysOnAfterLastLevel();
    void drawTitle(std::string_view title);
};
