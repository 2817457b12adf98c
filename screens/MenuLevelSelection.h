// Level selection: the 25 levels as numbered square tiles, 16 to a page, with
// arrows that turn the pages (wrapping round). A tile loads its level behind
// the keeper's loading screen; "Store" and "Main Menu" change the screen
// within the menu scene.
#pragma once
#include <memory>
#include <string>

#include "screens/Menu.h"

class MenuLevelSelection : public Menu {
    ENGINE_CLASS(MenuLevelSelection)
public:
    std::shared_ptr<engine::Texture> level;        // face of every level tile
    std::shared_ptr<engine::Texture> leftButton;   // previous page
    std::shared_ptr<engine::Texture> rightButton;  // next page
    int iL = 0;                                    // page shown, from 0
    int levelsPerPage = 16;
    int levels = 25;

    // Turns `step` pages forward (1) or back (-1), wrapping round.
    void Switch(int step);
    int pageCount() const;
    // "Levels 1 - 16", "Levels 17 - 25".
    std::string pageTitle() const;

    static void describe(engine::ClassBuilder<MenuLevelSelection>& c);
    bool GoBack() override;   // the back key: to the main menu screen

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    static constexpr float kTitleBand = 0.8f;       // the title's size at most, of a grid row
    static constexpr float kTileOfRowStep = 0.9f;   // a tile's side at most, of the step between rows

    int firstLevel() const { return iL * levelsPerPage + 1; }
    int lastLevel() const { return (iL + 1) * levelsPerPage; }
    float tileSide() const;
    void drawTiles();
    void drawPageArrows();
    void drawWaysOut();
};
