// The main menu of the "MainMenu" scene: the logo across the top, and "Play",
// "Store" and "Quit" down the lower right. "Credits" at the lower left opens
// the credits panel (our music and its licence) in their place; "Classic 9"
// above it switches to the nine-hole scorecard mode.
// When an end-of-level "Store" button sent the player here, the menu hands
// over to the skin chooser before its first frame.
#pragma once
#include <memory>

#include "screens/Menu.h"

class MenuMain : public Menu {
    ENGINE_CLASS(MenuMain)
public:
    // The music's credit ships with the game (assets/credits/Music.txt):
    // the button opens that file, as the game has no web page of its own.
    static constexpr const char* kMusicCreditFolder = "credits";
    static constexpr const char* kMusicCreditFile = "Music.txt";
    static constexpr const char* kLicenceLink = "https://creativecommons.org/licenses/by/3.0/";
    // Our theme tune, synthesised at build time by tools/soundgen.
    static constexpr const char* kMusicCredit = "\"Pocket Putt Theme\"\ncomposed by the Pocket Putt team";
    static constexpr const char* kLicenceCaption = "Licensed under Creative Commons: \nBy Attribution 3.0";

    static void describe(engine::ClassBuilder<MenuMain>& c);
    bool GoBack() override;   // the back key closes the credits panel

protected:
    void StartScreen() override;
    void DrawScreen() override;

private:
    static constexpr float kCreditsGap = 0.05f;   // between the credits panel's two buttons, of a grid row
    static constexpr float kLogoGap = 20;         // pixels between a fitted logo and the column of buttons

    void drawMainButtons();
    engine::Rect logoRect(engine::Rect column) const;
    void drawCreditsPanel();
    void openMusicCredit();

    bool showCredit = false;                 // the credits panel instead of the main buttons
    std::shared_ptr<engine::Texture> credit; // not used
};
